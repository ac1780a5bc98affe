/*
 * Carries out the module's value and list operations on the world's value store and symbol table.
 * An operation begins with enter, whose code ends it early in all but releaseValue and count; it
 * then checks its inputs, does the work and passes its outcome through answer or answerValue. On
 * failure an operation with an output poisons it. Values made here belong to the module, which
 * gives them back through releaseValue.
 */
#include "refhost/values/values.h"

#include <cstring>

#include "refhost/core/context.h"

using pellumor::Result;
using pellumor::ScriptValue;

namespace refhost {

Result Values::symbolFromStringOp(const char* text, pellumor::Symbol* out) {
    // The text "(null)" serves the detail for enter alone; checkText below gets the pointer as it
    // came.
    if (Result r = enter("HostValues.symbolFromString", text ? text : "(null)")) return poisonOut(out), answer(r);
    if (!world().checkText(text, "HostValues.symbolFromString")) return poisonOut(out), answer(ErrBadValue);
    *out = world().symbols().intern(text);
    return answer(pellumor::kOk);
}

Result Values::symbolToStringOp(pellumor::Symbol symbol, char* buffer, int32_t maxLength) {
    if (Result r = enter("HostValues.symbolToString", std::to_string(symbol)))
        return poisonText(buffer, maxLength), answer(r);
    // A buffer without room shares the code of an unknown symbol, ErrNotFound, whereas toString
    // answers ErrBadValue for it. With maxLength below 1 poisonText writes nothing.
    if (!world().symbols().known(symbol) || maxLength < 1) return poisonText(buffer, maxLength), answer(ErrNotFound);
    copyText(world().symbols().name(symbol), buffer, maxLength);
    return answer(pellumor::kOk);
}

Result Values::typeOfOp(const ScriptValue* value, int32_t* type) {
    if (Result r = enter("HostValues.typeOf")) return poisonOut(type), answer(r);
    if (!world().checkValue(value, "HostValues.typeOf")) return poisonOut(type), answer(ErrBadValue);
    *type = static_cast<int32_t>(world().store().typeOf(*value));
    return answer(pellumor::kOk);
}

// Gives the value back also when a fault is injected: the module can do no more than ask.
Result Values::releaseValueOp(ScriptValue* value) {
    // The detail is taken before the release, while the value can still be looked up.
    const Result r = enter("HostValues.releaseValue", world().detailOf(*value));
    // Releasing a value that is not live is reported as a problem but does not change the code:
    // the module gets the one from enter.
    if (!world().store().release(*value)) world().problem("releaseValue of " + world().describe(*value) + ", which is not live");
    return answer(r);
}

Result Values::toIntegerOp(const ScriptValue* value, int32_t* out) {
    if (Result r = enter("HostValues.toInteger", world().detailOf(*value))) return poisonOut(out), answer(r);
    if (!world().checkValue(value, "HostValues.toInteger")) return poisonOut(out), answer(ErrBadValue);
    const ValueEntry* e = world().store().find(*value);
    // No conversion takes place: a string such as "12" is refused like any other type that is not
    // Integer.
    if (e == nullptr || e->type != ValueType::Integer) return poisonOut(out), answer(ErrBadValue);
    *out = e->integer;
    return answer(pellumor::kOk);
}

Result Values::toSymbolOp(const ScriptValue* value, pellumor::Symbol* out) {
    if (Result r = enter("HostValues.toSymbol", world().detailOf(*value))) return poisonOut(out), answer(r);
    if (!world().checkValue(value, "HostValues.toSymbol")) return poisonOut(out), answer(ErrBadValue);
    const ValueEntry* e = world().store().find(*value);
    if (e != nullptr && e->type == ValueType::Symbol) return *out = e->symbol, answer(pellumor::kOk);
    // A string stands for the symbol of that name, which is interned if need be. An empty string
    // falls through to ErrBadValue, as do the other types.
    if (e != nullptr && e->type == ValueType::String && !e->text.empty())
        return *out = world().symbols().intern(e->text), answer(pellumor::kOk);
    poisonOut(out);
    return answer(ErrBadValue);
}

Result Values::toStringOp(const ScriptValue* value, char* buffer, int32_t maxLength) {
    if (Result r = enter("HostValues.toString", world().detailOf(*value)))
        return poisonText(buffer, maxLength), answer(r);
    if (!world().checkValue(value, "HostValues.toString") || maxLength < 1)
        return poisonText(buffer, maxLength), answer(ErrBadValue);
    // There is no test of the type: whatever passed checkValue is written as the text the store
    // gives for it.
    copyText(world().store().text(*value), buffer, maxLength);
    return answer(pellumor::kOk);
}

Result Values::fromIntegerOp(int32_t number, ScriptValue* out) {
    if (Result r = enter("HostValues.fromInteger", std::to_string(number))) return poisonOut(out), answer(r);
    // This call does not decide the outcome; the value is made whatever it finds.
    world().checkInteger(number, "HostValues.fromInteger");
    ValueEntry e;
    e.type = ValueType::Integer;
    e.integer = number;
    *out = world().store().make(std::move(e));
    return answer(pellumor::kOk);
}

Result Values::fromStringOp(const char* text, ScriptValue* out) {
    if (Result r = enter("HostValues.fromString", text ? text : "(null)")) return poisonOut(out), answer(r);
    if (!world().checkText(text, "HostValues.fromString")) return poisonOut(out), answer(ErrBadValue);
    ValueEntry e;
    e.type = ValueType::String;
    e.text = text;
    *out = world().store().make(std::move(e));
    return answer(pellumor::kOk);
}

Result Values::fromPointOp(const pellumor::HostPoint* point, ScriptValue* out) {
    if (Result r = enter("HostValues.fromPoint")) return poisonOut(out), answer(r);
    ValueEntry e;
    e.type = ValueType::Point;
    // The point is copied into the entry, so the caller's struct need not outlast the call.
    e.point = *point;
    *out = world().store().make(std::move(e));
    return answer(pellumor::kOk);
}

Result Values::fromRectOp(const pellumor::HostRect* rect, ScriptValue* out) {
    // Built before enter, so rect is read even when enter then ends the operation; it must point
    // to a rectangle. The sides go in the order top, left, bottom, right, as in "10 20 110 220".
    const std::string detail = std::to_string(rect->top) + " " + std::to_string(rect->left) + " " +
                               std::to_string(rect->bottom) + " " + std::to_string(rect->right);
    if (Result r = enter("HostValues.fromRect", detail)) return poisonOut(out), answer(r);
    ValueEntry e;
    e.type = ValueType::Rect;
    e.rect = *rect;
    *out = world().store().make(std::move(e));
    return answer(pellumor::kOk);
}

Result Lists::newListOp(ScriptValue* out) {
    if (Result r = enter("HostLists.newList")) return poisonOut(out), answer(r);
    ValueEntry e;
    // The entry starts without items, so the first append to it lands at position 1.
    e.type = ValueType::List;
    *out = world().store().make(std::move(e));
    return answer(pellumor::kOk);
}

// HostLists works on linear lists; a property list is no list to it (count -1, ErrNotAList).
Result Lists::appendOp(ScriptValue* list, const ScriptValue* value) {
    if (Result r = enter("HostLists.append", world().detailOf(*value))) return answer(r);
    // A value that is not live gives ErrBadValue; a live one that is no linear list gets as far as
    // the type test below and gives ErrNotAList.
    if (!world().checkValue(list, "HostLists.append") || !world().checkValue(value, "HostLists.append"))
        return answer(ErrBadValue);
    ValueEntry* e = world().store().find(*list);
    if (e == nullptr || e->type != ValueType::List) return answer(pellumor::ErrNotAList);
    if (e->engine) {
        // This copy of the pointer keeps the engine's list alive through the call, even if the
        // entry that holds it should go meanwhile.
        const std::shared_ptr<EngineList> engine = e->engine;
        return answer(engine->append(*value));
    }
    // The list needs a reference of its own, because the module may release its value as soon as
    // append returns.
    world().store().retain(*value);
    e->items.push_back(*value);
    return answer(pellumor::kOk);
}

int32_t Lists::countOp(const ScriptValue* list) {
    // The code from enter is left unused: count answers a number, not a code, and goes on to
    // count.
    enter("HostLists.count");
    if (!world().checkValue(list, "HostLists.count")) return answerValue(-1);
    const ValueEntry* e = world().store().find(*list);
    if (e == nullptr || e->type != ValueType::List) return answerValue(-1);
    if (e->engine) return answerValue(e->engine->count());
    return answerValue(static_cast<int32_t>(e->items.size()));
}

Result Lists::getAtOp(const ScriptValue* list, int32_t position, ScriptValue* out) {
    if (Result r = enter("HostLists.getAt", std::to_string(position))) return poisonOut(out), answer(r);
    if (!world().checkValue(list, "HostLists.getAt")) return poisonOut(out), answer(ErrBadValue);
    const ValueEntry* e = world().store().find(*list);
    if (e == nullptr || e->type != ValueType::List) return poisonOut(out), answer(pellumor::ErrNotAList);
    if (e->engine) {
        // Both calls below go to this one list, kept alive meanwhile, so the position is tested
        // against the list it is read from.
        const std::shared_ptr<EngineList> engine = e->engine;
        if (position < 1 || position > engine->count()) return poisonOut(out), answer(ErrNotFound);
        *out = engine->item(position);
        return answer(pellumor::kOk);
    }
    // Positions count from 1: with three items, 1 to 3 are taken, while 0 and 4 answer
    // ErrNotFound. The test for less than 1 must stay, since for 0 the index below would wrap
    // round to the largest size_t.
    if (position < 1 || static_cast<size_t>(position) > e->items.size()) return poisonOut(out), answer(ErrNotFound);
    // A copy, so the retain and the write to out no longer depend on e, which points into the
    // store.
    const ScriptValue item = e->items[static_cast<size_t>(position) - 1];
    world().store().retain(item);
    *out = item;
    return answer(pellumor::kOk);
}

}  // namespace refhost
