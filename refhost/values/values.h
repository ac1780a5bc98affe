// HostValues and HostLists over the world's value store.
#pragma once

#include "host/values.h"
#include "refhost/core/copy_text.h"
#include "refhost/core/tracked.h"

namespace refhost {

class Values : public HostObject<pellumor::HostValues> {
public:
    explicit Values(Context& world) : HostObject(world, "HostValues", "") {}

    pellumor::Result PELLUMOR_CALL symbolFromString(const char* text, pellumor::Symbol* out) override;
    pellumor::Result PELLUMOR_CALL symbolToString(pellumor::Symbol symbol, char* buffer, int32_t maxLength) override;
    pellumor::Result PELLUMOR_CALL typeOf(const pellumor::ScriptValue* value, int32_t* type) override;
    pellumor::Result PELLUMOR_CALL releaseValue(pellumor::ScriptValue* value) override;
    pellumor::Result PELLUMOR_CALL toInteger(const pellumor::ScriptValue* value, int32_t* out) override;
    pellumor::Result PELLUMOR_CALL toSymbol(const pellumor::ScriptValue* value, pellumor::Symbol* out) override;
    pellumor::Result PELLUMOR_CALL toString(const pellumor::ScriptValue* value, char* buffer, int32_t maxLength) override;
    pellumor::Result PELLUMOR_CALL fromInteger(int32_t number, pellumor::ScriptValue* out) override;
    pellumor::Result PELLUMOR_CALL fromString(const char* text, pellumor::ScriptValue* out) override;
    pellumor::Result PELLUMOR_CALL fromPoint(const pellumor::HostPoint* point, pellumor::ScriptValue* out) override;
    pellumor::Result PELLUMOR_CALL fromRect(const pellumor::HostRect* rect, pellumor::ScriptValue* out) override;
};

class Lists : public HostObject<pellumor::HostLists> {
public:
    explicit Lists(Context& world) : HostObject(world, "HostLists", "") {}

    pellumor::Result PELLUMOR_CALL newList(pellumor::ScriptValue* out) override;
    pellumor::Result PELLUMOR_CALL append(pellumor::ScriptValue* list, const pellumor::ScriptValue* value) override;
    int32_t PELLUMOR_CALL count(const pellumor::ScriptValue* list) override;
    pellumor::Result PELLUMOR_CALL getAt(const pellumor::ScriptValue* list, int32_t position,
                                         pellumor::ScriptValue* out) override;
};

}  // namespace refhost
