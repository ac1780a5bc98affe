// A property list's entries (keys and values in the order they came, a key as often as it
// was added) and, beside them past a few entries, an index of each key's first entry, so
// that a key is found in constant time on average however long the list grows. The index
// is kept right on every change; keys are found as '=' compares them (numbers by value,
// texts and symbols without regard to case), the first entry of a key winning.
//
// A template only so that it can be declared before the value it holds (value.h):
// PropList is PropertyItems<Value>.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "runner/language/text_fold.h"

namespace runner {

// Whether a and b are the same without regard to case, as fold(a) == fold(b).
inline bool sameFolded(const char* a, size_t an, const char* b, size_t bn) {
    if (an != bn) return false;
    for (size_t i = 0; i < an; ++i)
        if (foldedChar(static_cast<unsigned char>(a[i])) != foldedChar(static_cast<unsigned char>(b[i]))) return false;
    return true;
}
// Whether text, folded, is folded (already lowered).
inline bool matchesFolded(const char* text, size_t n, const char* folded, size_t foldedSize) {
    if (n != foldedSize) return false;
    // Most names are written as they fold.
    if (n != 0 && std::memcmp(text, folded, n) == 0) return true;
    for (size_t i = 0; i < n; ++i)
        if (foldedChar(static_cast<unsigned char>(text[i])) != static_cast<unsigned char>(folded[i])) return false;
    return true;
}
// fold(a) < fold(b), without the copies.
inline bool foldedLess(const char* a, size_t an, const char* b, size_t bn) {
    const size_t n = std::min(an, bn);
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = foldedChar(static_cast<unsigned char>(a[i]));
        const unsigned char y = foldedChar(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y;
    }
    return an < bn;
}

template <typename V>
class PropertyItems {
public:
    using Entry = std::pair<V, V>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    PropertyItems() = default;
    PropertyItems(const PropertyItems& other) : items_(other.items_) {}
    PropertyItems(PropertyItems&& other) noexcept = default;
    PropertyItems& operator=(const PropertyItems& other) {
        if (this != &other) {
            items_ = other.items_;
            index_.reset();
        }
        return *this;
    }
    PropertyItems& operator=(PropertyItems&& other) noexcept = default;

    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const Entry& operator[](size_t i) const { return items_[i]; }
    const Entry& front() const { return items_.front(); }
    const Entry& back() const { return items_.back(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    void reserve(size_t n) { items_.reserve(n); }

    // An entry's value, to change in place (keys change only through the calls below).
    V& valueAt(size_t i) { return items_[i].second; }
    // An entry's key, only to put one equal to it of the same kind in its place (a list
    // key's copy): the index stays as it is.
    V& keyAt(size_t i) { return items_[i].first; }

    void add(V key, V value) {
        items_.emplace_back(std::move(key), std::move(value));
        if (index_) index_->added(items_, items_.size() - 1);
    }
    void insert(size_t at, V key, V value) {
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), Entry(std::move(key), std::move(value)));
        if (index_) {
            if (at + 1 < items_.size()) index_->shift(at, +1);
            index_->added(items_, at);
        }
    }
    void erase(size_t at) {
        if (index_) index_->removing(items_, at);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
    }
    template <typename Less>
    void stableSort(Less less) {
        std::stable_sort(items_.begin(), items_.end(), less);
        index_.reset();
    }

    // The position of the first entry whose key is equal to key as '=' decides, or size().
    // A key that is a list is compared item by item (and may throw as equal() throws).
    size_t find(const V& key) const {
        if (!indexable(key)) {
            for (size_t i = 0; i < items_.size(); ++i)
                if (equal(items_[i].first, key)) return i;
            return items_.size();
        }
        if (!index_ && items_.size() > kScanned) buildIndex();
        if (index_) return index_->find(items_, key);
        for (size_t i = 0; i < items_.size(); ++i)
            if (sameKey(items_[i].first, key)) return i;
        return items_.size();
    }
    // The position of the first symbol key named folded (lowercase), or size().
    size_t findSymbol(const char* folded, size_t n) const {
        if (!index_ && items_.size() > kScanned) buildIndex();
        if (index_) return index_->findSymbol(items_, folded, n);
        for (size_t i = 0; i < items_.size(); ++i) {
            const V& k = items_[i].first;
            if (k.kind == V::Kind::Symbol && matchesFolded(k.text().data(), k.text().size(), folded, n)) return i;
        }
        return items_.size();
    }

    // Whether key is of a kind the index holds: all but lists, whose '=' compares items
    // that may change.
    static bool indexable(const V& key) { return key.kind != V::Kind::LinearList && key.kind != V::Kind::PropertyList; }
    // '=' on two keys that are not lists, without copies.
    static bool sameKey(const V& a, const V& b) {
        using K = typename V::Kind;
        if (a.isNumber() && b.isNumber()) return a.sameNumber(b);
        if (a.kind != b.kind) return false;
        if (a.isFourNumbers()) return a.sameFourNumbers(b);
        switch (a.kind) {
            case K::Void: return true;
            case K::String:
            case K::Symbol:
            case K::Xtra: return sameFolded(a.text().data(), a.text().size(), b.text().data(), b.text().size());
            case K::Object: return a.n[0] == b.n[0] && a.text() == b.text();
            case K::Script: return a.text() == b.text();
            case K::Instance: return a.props() == b.props();
            default: return false;
        }
    }
    // A hash that keys equal as sameKey decides share.
    static uint32_t hashOf(const V& key) {
        using K = typename V::Kind;
        uint64_t h = 0;
        switch (key.kind) {
            case K::Integer:
            case K::Float: {
                double d = key.kind == K::Integer ? key.integer : key.number;
                if (d == 0) d = 0;  // -0 is 0
                std::memcpy(&h, &d, sizeof h);
                break;
            }
            case K::String:
            case K::Symbol:
            case K::Xtra: h = foldedHash(key.text().data(), key.text().size(), static_cast<unsigned>(key.kind)); break;
            case K::Object: h = exactHash(key.text().data(), key.text().size()) ^ (uint64_t{static_cast<uint32_t>(key.n[0])} << 32); break;
            case K::Script: h = exactHash(key.text().data(), key.text().size()); break;
            case K::Instance: h = reinterpret_cast<uintptr_t>(key.props().get()); break;
            default:
                if (!key.isFourNumbers()) break;  // void
                h = static_cast<unsigned>(key.kind);
                for (int k = 0; k < 4; ++k) h = (h ^ static_cast<uint32_t>(key.n[k])) * 0x100000001b3ull;
                break;
        }
        return mix(h);
    }
    static uint32_t mix(uint64_t h) {
        h ^= h >> 29;
        h *= 0xbf58476d1ce4e5b9ull;
        h ^= h >> 32;
        return static_cast<uint32_t>(h);
    }
    static uint32_t foldedHash(const char* s, size_t n, unsigned seed) {
        uint64_t h = 0xcbf29ce484222325ull ^ seed;
        for (size_t i = 0; i < n; ++i) h = (h ^ foldedChar(static_cast<unsigned char>(s[i]))) * 0x100000001b3ull;
        return static_cast<uint32_t>(h ^ (h >> 32));
    }

private:
    static uint32_t exactHash(const char* s, size_t n) {
        uint64_t h = 0xcbf29ce484222325ull;
        for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(s[i])) * 0x100000001b3ull;
        return static_cast<uint32_t>(h ^ (h >> 32));
    }

    // Lists this short are searched entry by entry, with no index.
    static constexpr size_t kScanned = 8;

    // Open addressing with linear probing: a slot holds the position of a key's first entry
    // and its hash; each key that is equal to no earlier one has one slot.
    class Index {
    public:
        struct Slot {
            int32_t position;  // -1: empty
            uint32_t hash;
        };

        size_t find(const std::vector<Entry>& items, const V& key) const {
            const uint32_t h = hashOf(key);
            for (size_t s = h & mask_;; s = (s + 1) & mask_) {
                const Slot& slot = slots_[s];
                if (slot.position < 0) return items.size();
                if (slot.hash == h && sameKey(items[static_cast<size_t>(slot.position)].first, key))
                    return static_cast<size_t>(slot.position);
            }
        }
        size_t findSymbol(const std::vector<Entry>& items, const char* folded, size_t n) const {
            const uint32_t h = mix(foldedHash(folded, n, static_cast<unsigned>(V::Kind::Symbol)));
            for (size_t s = h & mask_;; s = (s + 1) & mask_) {
                const Slot& slot = slots_[s];
                if (slot.position < 0) return items.size();
                const V& k = items[static_cast<size_t>(slot.position)].first;
                if (slot.hash == h && k.kind == V::Kind::Symbol && matchesFolded(k.text().data(), k.text().size(), folded, n))
                    return static_cast<size_t>(slot.position);
            }
        }
        // The entry at position was put in (the positions after it already moved up).
        void added(const std::vector<Entry>& items, size_t position) {
            const V& key = items[position].first;
            if (!indexable(key)) return;
            if ((used_ + 1) * 2 > slots_.size()) grow(items);
            const uint32_t h = hashOf(key);
            size_t s = h & mask_;
            for (;; s = (s + 1) & mask_) {
                Slot& slot = slots_[s];
                if (slot.position < 0) break;
                if (slot.hash == h && sameKey(items[static_cast<size_t>(slot.position)].first, key)) {
                    ++duplicates_;
                    if (static_cast<size_t>(slot.position) > position) slot.position = static_cast<int32_t>(position);
                    return;
                }
            }
            slots_[s] = {static_cast<int32_t>(position), h};
            ++used_;
        }
        // The entry at position is about to go.
        void removing(const std::vector<Entry>& items, size_t position) {
            const V& key = items[position].first;
            if (indexable(key)) {
                const uint32_t h = hashOf(key);
                for (size_t s = h & mask_;; s = (s + 1) & mask_) {
                    Slot& slot = slots_[s];
                    if (slot.position < 0) break;  // cannot happen: every indexable key has its slot
                    if (static_cast<size_t>(slot.position) == position) {
                        // Its first entry: the next entry of that key takes the slot, if any.
                        size_t next = items.size();
                        if (duplicates_ > 0)
                            for (size_t i = position + 1; i < items.size(); ++i)
                                if (sameKey(items[i].first, key)) {
                                    next = i;
                                    break;
                                }
                        if (next < items.size()) {
                            slot.position = static_cast<int32_t>(next);
                            --duplicates_;
                        } else {
                            vacate(s);
                        }
                        break;
                    }
                    if (slot.hash == h && sameKey(items[static_cast<size_t>(slot.position)].first, key)) {
                        --duplicates_;  // a later entry of a key whose first stays
                        break;
                    }
                }
            }
            if (position + 1 < items.size()) shift(position, -1);
        }
        // Positions after `from` (from itself too when moving up) moved by delta.
        void shift(size_t from, int delta) {
            for (Slot& slot : slots_)
                if (slot.position >= 0 && (static_cast<size_t>(slot.position) > from ||
                                           (delta > 0 && static_cast<size_t>(slot.position) == from)))
                    slot.position += delta;
        }

    private:
        void grow(const std::vector<Entry>&) {
            std::vector<Slot> old = std::move(slots_);
            slots_.assign(std::max<size_t>(32, old.size() * 2), Slot{-1, 0});
            mask_ = slots_.size() - 1;
            for (const Slot& slot : old)
                if (slot.position >= 0) {
                    size_t s = slot.hash & mask_;
                    while (slots_[s].position >= 0) s = (s + 1) & mask_;
                    slots_[s] = slot;
                }
        }
        // Empties slot s, moving the slots after it back where their probe lets them.
        void vacate(size_t s) {
            --used_;
            size_t hole = s;
            for (size_t next = (s + 1) & mask_; slots_[next].position >= 0; next = (next + 1) & mask_) {
                const size_t home = slots_[next].hash & mask_;
                // The slot may fill the hole when its home is not in (hole, next].
                const bool between = hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
                if (!between) {
                    slots_[hole] = slots_[next];
                    hole = next;
                }
            }
            slots_[hole] = Slot{-1, 0};
        }

        std::vector<Slot> slots_;
        size_t mask_ = 0;
        size_t used_ = 0;
        // Entries whose key is equal to an earlier entry's.
        size_t duplicates_ = 0;
    };

    void buildIndex() const {
        index_ = std::make_unique<Index>();
        for (size_t i = 0; i < items_.size(); ++i) index_->added(items_, i);
    }

    std::vector<Entry> items_;
    mutable std::unique_ptr<Index> index_;
};

}  // namespace runner
