// HostValues and HostLists over the world's value store.
#pragma once

#include "host/values.h"
#include "refhost/core/copy_text.h"
#include "refhost/core/tracked.h"

namespace refhost {

// Each interface operation is a thin override that runs its Op counterpart inside guarded, and the
// counterpart does the work. A new operation needs both halves; an override that skipped guarded
// would behave unlike the rest.
class Values : public HostObject<pellumor::HostValues> {
public:
    explicit Values(Context& world) : HostObject(world, "HostValues", "") {}

    pellumor::Result PELLUMOR_CALL symbolFromString(const char* a0, pellumor::Symbol* a1) override {
        return guarded([&] { return symbolFromStringOp(a0, a1); });
    }
    // A name not met before is added to the symbol table, so a well-formed text does not fail for
    // being unknown.
    pellumor::Result symbolFromStringOp(const char* text, pellumor::Symbol* out);
    pellumor::Result PELLUMOR_CALL symbolToString(pellumor::Symbol a0, char* a1, int32_t a2) override {
        return guarded([&] { return symbolToStringOp(a0, a1, a2); });
    }
    // maxLength must be at least 1, and the symbol must be one the world knows; otherwise the
    // answer is ErrNotFound.
    pellumor::Result symbolToStringOp(pellumor::Symbol symbol, char* buffer, int32_t maxLength);
    pellumor::Result PELLUMOR_CALL typeOf(const pellumor::ScriptValue* a0, int32_t* a1) override {
        return guarded([&] { return typeOfOp(a0, a1); });
    }
    // Writes the ValueType as a plain number.
    pellumor::Result typeOfOp(const pellumor::ScriptValue* value, int32_t* type);
    pellumor::Result PELLUMOR_CALL releaseValue(pellumor::ScriptValue* a0) override {
        return guarded([&] { return releaseValueOp(a0); });
    }
    // value is read at once, before any check, so it must point to a value. The reference is given
    // up whatever code is answered.
    pellumor::Result releaseValueOp(pellumor::ScriptValue* value);
    pellumor::Result PELLUMOR_CALL toInteger(const pellumor::ScriptValue* a0, int32_t* a1) override {
        return guarded([&] { return toIntegerOp(a0, a1); });
    }
    pellumor::Result toIntegerOp(const pellumor::ScriptValue* value, int32_t* out);
    pellumor::Result PELLUMOR_CALL toSymbol(const pellumor::ScriptValue* a0, pellumor::Symbol* a1) override {
        return guarded([&] { return toSymbolOp(a0, a1); });
    }
    // Takes a symbol or a non-empty string.
    pellumor::Result toSymbolOp(const pellumor::ScriptValue* value, pellumor::Symbol* out);
    pellumor::Result PELLUMOR_CALL toString(const pellumor::ScriptValue* a0, char* a1, int32_t a2) override {
        return guarded([&] { return toStringOp(a0, a1, a2); });
    }
    // Takes a live value of any type, unlike toInteger and toSymbol.
    pellumor::Result toStringOp(const pellumor::ScriptValue* value, char* buffer, int32_t maxLength);
    pellumor::Result PELLUMOR_CALL fromInteger(int32_t a0, pellumor::ScriptValue* a1) override {
        return guarded([&] { return fromIntegerOp(a0, a1); });
    }
    pellumor::Result fromIntegerOp(int32_t number, pellumor::ScriptValue* out);
    pellumor::Result PELLUMOR_CALL fromString(const char* a0, pellumor::ScriptValue* a1) override {
        return guarded([&] { return fromStringOp(a0, a1); });
    }
    // The text is copied into the new value, so the caller may free its buffer afterwards.
    pellumor::Result fromStringOp(const char* text, pellumor::ScriptValue* out);
    pellumor::Result PELLUMOR_CALL fromPoint(const pellumor::HostPoint* a0, pellumor::ScriptValue* a1) override {
        return guarded([&] { return fromPointOp(a0, a1); });
    }
    pellumor::Result fromPointOp(const pellumor::HostPoint* point, pellumor::ScriptValue* out);
    pellumor::Result PELLUMOR_CALL fromRect(const pellumor::HostRect* a0, pellumor::ScriptValue* a1) override {
        return guarded([&] { return fromRectOp(a0, a1); });
    }
    pellumor::Result fromRectOp(const pellumor::HostRect* rect, pellumor::ScriptValue* out);
};

// A list is either plain, with its items in the store's entry, or backed by an EngineList that
// does the counting and storing. The operations pick the path by whether the entry has an engine,
// so a change to one path usually needs its match in the other.
class Lists : public HostObject<pellumor::HostLists> {
public:
    explicit Lists(Context& world) : HostObject(world, "HostLists", "") {}

    pellumor::Result PELLUMOR_CALL newList(pellumor::ScriptValue* a0) override {
        return guarded([&] { return newListOp(a0); });
    }
    pellumor::Result newListOp(pellumor::ScriptValue* out);
    pellumor::Result PELLUMOR_CALL append(pellumor::ScriptValue* a0, const pellumor::ScriptValue* a1) override {
        return guarded([&] { return appendOp(a0, a1); });
    }
    // A refused append leaves the list as it was. A plain list keeps its own reference on value,
    // and the module still has to release the one it holds.
    pellumor::Result appendOp(pellumor::ScriptValue* list, const pellumor::ScriptValue* value);
    int32_t PELLUMOR_CALL count(const pellumor::ScriptValue* a0) override {
        return guarded([&] { return countOp(a0); });
    }
    // -1 covers every refusal, as there is no code to tell them apart; an empty list gives 0.
    int32_t countOp(const pellumor::ScriptValue* list);
    pellumor::Result PELLUMOR_CALL getAt(const pellumor::ScriptValue* a0, int32_t a1, pellumor::ScriptValue* a2) override {
        return guarded([&] { return getAtOp(a0, a1, a2); });
    }
    // On a plain list the item stays in place and out gets a further reference to it, which the
    // module releases.
    pellumor::Result getAtOp(const pellumor::ScriptValue* list, int32_t position, pellumor::ScriptValue* out);
};

}  // namespace refhost
