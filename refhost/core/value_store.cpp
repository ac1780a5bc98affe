/*
 * Hands out script values as two-word handles and keeps what stands behind them in a table of
 * counted entries. Each lookup goes through state(), which checks a handle's words against its
 * entry before anything is read, so find(), retain() and release() share one test of liveness.
 * make() fills a place taken from the free list, or a new one at the end, and release() puts it
 * back once the count falls to zero. Printing recurses between text() and literal() for nested
 * lists.
 */
#include "refhost/core/value_store.h"

#include <algorithm>
#include <cstdio>

#include "refhost/core/poison.h"

namespace refhost {
namespace {

// Word 0: the tag, the generation, the type; word 1: the place, from 1.
constexpr uint32_t kTag = 0x56A10000u;
constexpr uint32_t kTagMask = 0xFFFF0000u;
constexpr uint32_t kTypeMask = 0xFu;
constexpr int kGenerationShift = 4;
// The generation has the twelve bits between the type's four and the tag's sixteen, so 0xFFF is
// the highest that fits; one more would spill into the tag.
constexpr uint32_t kLastGeneration = 0xFFFu;

}  // namespace

pellumor::ScriptValue ValueStore::handle(size_t index) const {
    const ValueEntry& e = entries_[index];
    // A string (type 3) of generation 2 at index 0 gives the words 0x56A10023 and 1.
    return {{kTag | e.generation << kGenerationShift | static_cast<uint32_t>(e.type), static_cast<uint32_t>(index + 1)}};
}

// The count and generation in the entry passed in are overwritten, so callers need not set them.
pellumor::ScriptValue ValueStore::make(ValueEntry entry) {
    entry.refs = 1;
    if (free_.empty()) {
        // Room for every place to be free at once, made here where allocating may fail:
        // release, which runs in destructors and at teardown, never allocates.
        if (free_.capacity() <= entries_.size()) free_.reserve(std::max<size_t>(64, 2 * (entries_.size() + 1)));
        entry.generation = 0;
        entries_.push_back(std::move(entry));
        return handle(entries_.size() - 1);
    }
    const uint32_t index = free_.back();
    free_.pop_back();
    // The old generation must be read before the next line overwrites the entry. The sum stays
    // within 0xFFF because release() frees no place that has reached it.
    entry.generation = entries_[index].generation + 1;
    entries_[index] = std::move(entry);
    return handle(index);
}

ValueStore::State ValueStore::state(const pellumor::ScriptValue& v) const {
    if (v.word[0] == 0 && v.word[1] == 0) return State::Void;
    if (isPoison(v)) return State::Poison;
    // This range check must come before the entry is indexed below. Place 0 is refused because
    // places count from 1.
    if ((v.word[0] & kTagMask) != kTag || v.word[1] == 0 || v.word[1] > entries_.size()) return State::Unknown;
    const ValueEntry& e = entries_[v.word[1] - 1];
    const uint32_t generation = (v.word[0] & ~kTagMask) >> kGenerationShift;
    // A generation still to come was never made; an earlier one was, and was released.
    if (generation > e.generation) return State::Unknown;
    // The type is not compared here, since the entry now describes a later value, perhaps of
    // another type.
    if (generation < e.generation) return State::Released;
    if ((v.word[0] & kTypeMask) != static_cast<uint32_t>(e.type)) return State::Unknown;
    // With equal generations a count of zero means released but not made again, or retired.
    return e.refs > 0 ? State::Live : State::Released;
}

const ValueEntry* ValueStore::find(const pellumor::ScriptValue& v) const {
    return state(v) == State::Live ? &entries_[v.word[1] - 1] : nullptr;
}

ValueEntry* ValueStore::find(const pellumor::ScriptValue& v) {
    return state(v) == State::Live ? &entries_[v.word[1] - 1] : nullptr;
}

void ValueStore::retain(const pellumor::ScriptValue& v) {
    if (ValueEntry* e = find(v)) ++e->refs;
}

bool ValueStore::release(const pellumor::ScriptValue& v) {
    const State s = state(v);
    if (s == State::Void) return true;
    if (s != State::Live) return false;
    const uint32_t index = v.word[1] - 1;
    ValueEntry& e = entries_[index];
    if (--e.refs == 0) {
        // The items are moved out first, because the nested releases below work on the same store
        // and must find this entry already emptied. The type and generation stay, so that old
        // handles still read as Released.
        std::vector<pellumor::ScriptValue> items;
        items.swap(e.items);
        e.engine.reset();
        std::string().swap(e.text);
        // A place at the last generation is not offered again: it stays in the table with a count
        // of zero.
        if (e.generation < kLastGeneration) free_.push_back(index);
        for (const auto& item : items) release(item);
    }
    return true;
}

ValueType ValueStore::typeOf(const pellumor::ScriptValue& v) const {
    const ValueEntry* e = find(v);
    return e ? e->type : ValueType::Void;
}

std::string ValueStore::text(const pellumor::ScriptValue& v) const {
    const ValueEntry* e = find(v);
    if (e == nullptr) return {};
    switch (e->type) {
        case ValueType::Integer: return std::to_string(e->integer);
        case ValueType::Symbol: return symbols_.name(e->symbol);
        case ValueType::String: return e->text;
        case ValueType::Point:
            return "point(" + std::to_string(e->point.x) + ", " + std::to_string(e->point.y) + ")";
        case ValueType::Rect:
            return "rect(" + std::to_string(e->rect.left) + ", " + std::to_string(e->rect.top) + ", " +
                   std::to_string(e->rect.right) + ", " + std::to_string(e->rect.bottom) + ")";
        case ValueType::Float: return floatText(e->number);
        case ValueType::List: {
            if (e->engine) return e->engine->text();
            std::string out = "[";
            for (size_t i = 0; i < e->items.size(); ++i) out += (i ? ", " : "") + literal(e->items[i]);
            return out + "]";
        }
        case ValueType::PropertyList: {
            if (e->engine) return e->engine->text();
            if (e->items.empty()) return "[:]";
            std::string out = "[";
            // Steps by pairs, so a last key without a value is left out. Items #a, 1, #b, 2 print
            // as [#a: 1, #b: 2].
            for (size_t i = 0; i + 1 < e->items.size(); i += 2)
                out += (i ? ", " : "") + literal(e->items[i]) + ": " + literal(e->items[i + 1]);
            return out + "]";
        }
        case ValueType::MemberRef:
            return "(member " + std::to_string(e->ref.memberIndex) + " of castLib " +
                   std::to_string(e->ref.castIndex) + ")";
        case ValueType::Object: return "<object " + e->text + ">";
        case ValueType::Void: break;
    }
    return {};
}

std::string ValueStore::literal(const pellumor::ScriptValue& v) const {
    const ValueEntry* e = find(v);
    if (e == nullptr) return "<Void>";
    if (e->type == ValueType::String) return "\"" + e->text + "\"";
    if (e->type == ValueType::Symbol) return "#" + symbols_.name(e->symbol);
    return text(v);
}

std::vector<pellumor::ScriptValue> ValueStore::contents(const pellumor::ScriptValue& v) {
    ValueEntry* e = find(v);
    if (e == nullptr || (e->type != ValueType::List && e->type != ValueType::PropertyList)) return {};
    if (e->engine) {
        // The copied pointer keeps the engine's list alive through the call, even if the entry
        // lets go of it meanwhile.
        const std::shared_ptr<EngineList> engine = e->engine;  // it may make values as it goes
        return engine->contents();
    }
    // The returned copies need references of their own; the engine's values above already come
    // with theirs.
    for (const auto& item : e->items) retain(item);
    return e->items;
}

std::vector<std::string> ValueStore::live(size_t most, size_t* count) const {
    std::vector<std::string> out;
    *count = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const ValueEntry& e = entries_[i];
        if (e.refs <= 0) continue;
        // Counting goes on past the limit: with most at 2 and five live values, two are described
        // and count ends at 5.
        if (++*count > most) continue;
        const pellumor::ScriptValue v = handle(i);
        out.push_back(literal(v) + " (" + std::to_string(e.refs) + " reference" + (e.refs > 1 ? "s" : "") + ")");
    }
    return out;
}

std::string floatText(double number) {
    char buffer[400];  // the largest double has 309 digits before the point
    std::snprintf(buffer, sizeof buffer, "%.4f", number);
    return buffer;
}

}  // namespace refhost
