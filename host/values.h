// Script values, symbols and lists.
#pragma once

#include "host/forward.h"
#include "host/records.h"
#include "host/unknown.h"

namespace pellumor {

// typeOf reports this for a list; no other type code is fixed.
constexpr int32_t kTypeList = 7;

class HostValues : public Unknown {
public:
    virtual Result PELLUMOR_CALL symbolFromString(const char* text, Symbol* out) = 0;
    virtual Result PELLUMOR_CALL symbolToString(Symbol symbol, char* buffer, int32_t maxLength) = 0;
    virtual Result PELLUMOR_CALL typeOf(const ScriptValue* value, int32_t* type) = 0;
    virtual Result PELLUMOR_CALL releaseValue(ScriptValue* value) = 0;
    // Fails for a value that is no integer.
    virtual Result PELLUMOR_CALL toInteger(const ScriptValue* value, int32_t* out) = 0;
    virtual Result PELLUMOR_CALL toSymbol(const ScriptValue* value, Symbol* out) = 0;
    virtual Result PELLUMOR_CALL toString(const ScriptValue* value, char* buffer, int32_t maxLength) = 0;
    // The from* constructors write a value the caller owns until it releases it or hands it on.
    virtual Result PELLUMOR_CALL fromInteger(int32_t number, ScriptValue* out) = 0;
    virtual Result PELLUMOR_CALL fromString(const char* text, ScriptValue* out) = 0;
    virtual Result PELLUMOR_CALL fromPoint(const HostPoint* point, ScriptValue* out) = 0;
    virtual Result PELLUMOR_CALL fromRect(const HostRect* rect, ScriptValue* out) = 0;

protected:
    ~HostValues() = default;
};

class HostLists : public Unknown {
public:
    // The new list is the caller's.
    virtual Result PELLUMOR_CALL newList(ScriptValue* out) = 0;
    // Keeps its own copy: the caller still releases its value.
    virtual Result PELLUMOR_CALL append(ScriptValue* list, const ScriptValue* value) = 0;
    // 0 or less for a value that is no list.
    virtual int32_t PELLUMOR_CALL count(const ScriptValue* list) = 0;
    // 1-based; the value written is the caller's.
    virtual Result PELLUMOR_CALL getAt(const ScriptValue* list, int32_t position, ScriptValue* out) = 0;

protected:
    ~HostLists() = default;
};

}  // namespace pellumor
