// What a script asks of the Xtras loaded: interface(xtra "Pellumor") answers the message
// table the Xtra registered (its methods, their arguments and comments), as a text;
// showXlib lists the Xtras.
#include "runner/library/function_call.h"

namespace runner::functions {

const std::vector<Entry>& xtraFunctions() {
    static const std::vector<Entry> table = {
        {"interface", [](Call& c) {
             c.count(1, 1);
             // The Xtra itself or one of its objects.
             const Value& of = c.args[0];
             if (of.kind != K::Xtra && of.kind != K::Object)
                 c.fail("takes an Xtra, as interface(xtra \"Pellumor\"), not " + literal(of));
             return Value::stringValue(c.in.environment().xtraInterface(of.text(), c.at));
         }},
        {"showxlib", [](Call& c) {
             c.count(0, 0);
             Environment& env = c.in.environment();
             env.print("-- XLibraries:");
             for (const std::string& name : env.xtraNames()) env.print("--   Xtra: " + name);
             return Value();
         }},
    };
    return table;
}

}  // namespace runner::functions
