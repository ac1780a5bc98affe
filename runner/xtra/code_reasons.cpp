#include "runner/xtra/code_reasons.h"

namespace runner {
namespace {

using K = Value::Kind;

// Whether the host's conversion for the declared type takes the value: an integer only as
// an integer, a symbol as a symbol or a text that is not empty, a list as either list; a
// string takes any value (its text form), and "any" or "object" any value.
bool fits(const std::string& declared, const Value& v) {
    const std::string type = fold(declared);
    if (type == "integer" || type == "int") return v.kind == K::Integer;
    if (type == "symbol") return v.kind == K::Symbol || (v.kind == K::String && !v.text().empty());
    if (type == "list") return v.kind == K::LinearList || v.kind == K::PropertyList;
    return true;
}

std::string kindOf(const Value& v) {
    switch (v.kind) {
        case K::Integer: return "an integer";
        case K::String: return v.text().empty() ? "an empty text" : "a text";
        case K::PropertyList: return "a property list";
        default: return "a " + ilkName(v);
    }
}

std::string declaredAs(const std::string& declared) {
    const std::string type = fold(declared);
    if (type == "integer" || type == "int") return "an integer";
    return "a " + declared;
}

bool isConversion(const refhost::Trace::Failure& f) { return f.op.rfind("HostValues.to", 0) == 0; }

}  // namespace

// A refused conversion of an argument the table declares of another type explains the code.
// Otherwise the first refusal that is no conversion does: a conversion may be a method's try
// (a member's number, else its name) with the refusal that matters after it.
std::string reasonForCode(const MethodEntry& method, const std::vector<Value>& args,
                          const std::vector<refhost::Trace::Failure>& failures) {
    const refhost::Trace::Failure* failure = failures.empty() ? nullptr : &failures.front();
    for (const refhost::Trace::Failure& f : failures)
        if (!isConversion(f)) {
            failure = &f;
            break;
        }
    if (failure == nullptr || isConversion(*failure))
        for (size_t k = 0; k < args.size() && k < method.arguments.size(); ++k) {
            const auto& [type, name] = method.arguments[k];
            if (fits(type, args[k])) continue;
            const std::string which = ": argument " + std::to_string(k + 1) + " (" + name + ")";
            const std::string what = args[k].kind == K::Void ? " is VOID" : ": " + literal(args[k]) + " is " + kindOf(args[k]);
            return which + what + " where the table declares " + declaredAs(type);
        }
    return failure != nullptr ? " from the host's " + failure->op : std::string();
}

}  // namespace runner
