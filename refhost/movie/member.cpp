#include "refhost/core/context.h"
#include "refhost/movie/cast.h"

using pellumor::Result;
using pellumor::ScriptValue;
using pellumor::Symbol;

namespace refhost {

Member::Member(Context& world, Cast& cast, int32_t index, Symbol type, const std::string& name)
    : HostObject(world, "HostMember", cast.castName() + "#" + std::to_string(index)),
      cast_(cast),
      index_(index),
      type_(type),
      memberName_(name),
      properties_(world) {
    properties_.define("comments", world.string(""), PropertyBag::Accepts::String);
}

const std::string& Member::typeName() const { return world().symbolName(type_); }

Result Member::getProp(Symbol property, ScriptValue* out) {
    if (Result r = enter("HostMember.getProp", world().symbolName(property))) return poisonOut(out), r;
    world().checkInteger(property, "HostMember.getProp");
    if (removed_) return poisonOut(out), ErrNotFound;
    if (property == world().symbol("name")) return *out = newStringValue(world(), memberName_), pellumor::kOk;
    if (property == world().symbol("type")) return *out = newSymbolValue(world(), type_), pellumor::kOk;
    return properties_.get(property, out);
}

Result Member::setProp(Symbol property, const ScriptValue* value) {
    if (Result r = enter("HostMember.setProp", world().symbolName(property))) return r;
    world().checkInteger(property, "HostMember.setProp");
    if (removed_) return ErrNotFound;
    if (property == world().symbol("type")) return ErrRefused;
    if (property == world().symbol("name")) {
        if (!world().checkValue(value, "HostMember.setProp")) return ErrBadValue;
        const ValueEntry* e = world().store().find(*value);
        if (e == nullptr || e->type != ValueType::String) return ErrBadValue;
        memberName_ = e->text;
        return pellumor::kOk;
    }
    return properties_.set(property, value, "HostMember.setProp");
}

}  // namespace refhost
