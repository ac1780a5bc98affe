// The values the host holds a reference on, in the order it took them: a value may be held
// more than once, and giving one up gives up the latest. Taking and giving up cost the same
// however many values are held (a movie's score holds one for each sprite property).
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "host/abi.h"

namespace refhost {

class HeldValues {
public:
    void hold(const pellumor::ScriptValue& v) {
        entries_.push_back({v, kNone, true});
        const auto index = static_cast<uint32_t>(entries_.size() - 1);
        Slot& slot = latest_.find(key(v));
        if (slot.index != kNone) entries_.back().earlier = slot.index;
        else latest_.fill(slot, key(v));
        slot.index = index;
    }
    // Gives up the latest hold of v; false when v is not held.
    bool drop(const pellumor::ScriptValue& v) {
        Slot& slot = latest_.find(key(v));
        if (slot.index == kNone) return false;
        Entry& entry = entries_[slot.index];
        entry.live = false;
        if (entry.earlier == kNone) latest_.vacate(slot);
        else slot.index = entry.earlier;
        if (++dropped_ > 1024 && dropped_ * 2 > entries_.size()) compact();
        return true;
    }
    // Each value held, in the order it was taken.
    template <typename F>
    void forEach(F f) const {
        for (const Entry& entry : entries_)
            if (entry.live) f(entry.value);
    }
    void clear() {
        entries_.clear();
        latest_.clear();
        dropped_ = 0;
    }

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    struct Entry {
        pellumor::ScriptValue value;
        uint32_t earlier;  // the hold of the same value before this one
        bool live;
    };
    static uint64_t key(const pellumor::ScriptValue& v) { return uint64_t{v.word[0]} << 32 | v.word[1]; }

    struct Slot {
        uint64_t key;
        uint32_t index;  // of the value's latest hold; kNone: an empty slot
    };
    // Each value held to its latest hold: open addressing with linear probing, at most half
    // full, a slot given up closing its gap (no markers left behind).
    class Latest {
    public:
        // The value's slot, or the empty one where it would go.
        Slot& find(uint64_t k) {
            if ((used_ + 1) * 2 > slots_.size()) grow();
            for (size_t s = home(k);; s = (s + 1) & mask_)
                if (slots_[s].index == kNone || slots_[s].key == k) return slots_[s];
        }
        void fill(Slot& slot, uint64_t k) {
            slot.key = k;
            ++used_;
        }
        void vacate(Slot& slot) {
            --used_;
            size_t hole = static_cast<size_t>(&slot - slots_.data());
            for (size_t next = (hole + 1) & mask_; slots_[next].index != kNone; next = (next + 1) & mask_) {
                const size_t h = home(slots_[next].key);
                const bool between = hole <= next ? (h > hole && h <= next) : (h > hole || h <= next);
                if (!between) {
                    slots_[hole] = slots_[next];
                    hole = next;
                }
            }
            slots_[hole].index = kNone;
        }
        void clear() {
            slots_.clear();
            mask_ = 0;
            used_ = 0;
        }
        // Empty, its room kept for as many values again (compaction refills it at once).
        void empty() {
            std::fill(slots_.begin(), slots_.end(), Slot{0, kNone});
            used_ = 0;
        }

    private:
        size_t home(uint64_t k) const {
            k ^= k >> 31;
            k *= 0x9e3779b97f4a7c15ull;
            return static_cast<size_t>(k >> 17) & mask_;
        }
        void grow() {
            std::vector<Slot> old = std::move(slots_);
            slots_.assign(std::max<size_t>(64, old.size() * 2), Slot{0, kNone});
            mask_ = slots_.size() - 1;
            for (const Slot& slot : old)
                if (slot.index != kNone) {
                    size_t s = home(slot.key);
                    while (slots_[s].index != kNone) s = (s + 1) & mask_;
                    slots_[s] = slot;
                }
        }
        std::vector<Slot> slots_;
        size_t mask_ = 0;
        size_t used_ = 0;
    };
    // The holds given up are left out, the order and the links kept.
    void compact() {
        std::vector<Entry> kept;
        kept.reserve(entries_.size() - dropped_);
        latest_.empty();
        for (const Entry& entry : entries_) {
            if (!entry.live) continue;
            Slot& slot = latest_.find(key(entry.value));
            kept.push_back({entry.value, slot.index, true});
            if (slot.index == kNone) latest_.fill(slot, key(entry.value));
            slot.index = static_cast<uint32_t>(kept.size() - 1);
        }
        entries_.swap(kept);
        dropped_ = 0;
    }

    std::vector<Entry> entries_;
    Latest latest_;
    size_t dropped_ = 0;
};

}  // namespace refhost
