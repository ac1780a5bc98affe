// The values the host holds a reference on, in the order it took them: a value may be held
// more than once, and giving one up gives up the latest. Taking and giving up cost the same
// however many values are held (a movie's score holds one for each sprite property).
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "host/abi.h"

namespace refhost {

class HeldValues {
public:
    void hold(const pellumor::ScriptValue& v) {
        const uint64_t k = key(v);
        auto latest = latest_.find(k);
        const uint32_t earlier = latest == latest_.end() ? kNone : latest->second;
        entries_.push_back({v, earlier, true});
        const auto index = static_cast<uint32_t>(entries_.size() - 1);
        if (latest == latest_.end()) latest_.emplace(k, index);
        else latest->second = index;
    }
    // Gives up the latest hold of v; false when v is not held.
    bool drop(const pellumor::ScriptValue& v) {
        auto latest = latest_.find(key(v));
        if (latest == latest_.end()) return false;
        Entry& entry = entries_[latest->second];
        entry.live = false;
        if (entry.earlier == kNone) latest_.erase(latest);
        else latest->second = entry.earlier;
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
    // The holds given up are left out, the order and the links kept.
    void compact() {
        std::vector<Entry> kept;
        kept.reserve(entries_.size() - dropped_);
        latest_.clear();
        for (const Entry& entry : entries_) {
            if (!entry.live) continue;
            auto latest = latest_.find(key(entry.value));
            const uint32_t earlier = latest == latest_.end() ? kNone : latest->second;
            kept.push_back({entry.value, earlier, true});
            latest_[key(entry.value)] = static_cast<uint32_t>(kept.size() - 1);
        }
        entries_.swap(kept);
        dropped_ = 0;
    }

    std::vector<Entry> entries_;
    std::unordered_map<uint64_t, uint32_t> latest_;
    size_t dropped_ = 0;
};

}  // namespace refhost
