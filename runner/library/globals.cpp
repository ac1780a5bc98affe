// The globals as a whole, and the running handler's variables: showGlobals, showLocals and
// clearGlobals print or change them, `the globals` is a property list of them.
#include "runner/language/properties.h"
#include "runner/library/function_call.h"

namespace runner::functions {
namespace {

// Prints the heading, then one "name = value" line per pair in the order given; an empty vector
// prints the heading alone. Both show functions in the table below go through it.
void show(Call& c, const char* heading, const std::vector<std::pair<std::string, Value>>& variables) {
    // Read once, so floats in one listing share the environment's precision.
    const int precision = c.in.environment().floatPrecision();
    c.in.environment().print(std::string("-- ") + heading + " --");
    for (const auto& [name, value] : variables) c.in.environment().print(name + " = " + literal(value, precision));
}

const Registration registered([] {
    registerGlobalProperty(
        "globals",
        [](Interpreter& in, Position) {
            // Built anew on each read, so adding or deleting entries in the result leaves the set
            // of globals as it was.
            PropList all;
            // Names become symbols because property access looks keys up as symbols: (the
            // globals).score finds #score, and gives VOID when there is no such global.
            for (auto& [name, value] : in.globalsWithValues()) all.add(Value::symbolValue(name), std::move(value));
            return Value::propListValue(std::move(all));
        },
        nullptr);
});

}  // namespace

const std::vector<Entry>& globalFunctions() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<Entry> table = {
        {"showglobals", [](Call& c) {
             c.count(0, 0);
             show(c, "Global Variables", c.in.globalsWithValues());
             return Value();
         }},
        {"showlocals", [](Call& c) {
             c.count(0, 0);
             show(c, "Local Variables", c.in.localsWithValues());
             return Value();
         }},
        {"clearglobals", [](Call& c) {
             // Checked before clearing, so a call with arguments fails with the globals still
             // intact.
             c.count(0, 0);
             c.in.clearGlobals();
             return Value();
         }},
    };
    return table;
}

}  // namespace runner::functions
