// The functions of no family of their own, and the one table of every family's functions
// (functions_internal.h). List positions are 1-based.
#include "runner/language/functions_internal.h"

namespace runner {
namespace {

using namespace functions;
using K = Value::Kind;

// The functions of no family of their own.
const std::vector<Entry>& coreFunctions() {
    static const std::vector<Entry> table = {
        {"ilk", [](Call& c) {
             c.count(1, 1);
             return Value::symbolValue(ilkName(c.args[0]));
         }},
        {"point", [](Call& c) {
             c.count(2, 2);
             return Value::point(c.integer(0), c.integer(1));
         }},
        {"rect", [](Call& c) {
             c.count(4, 4);
             return Value::rect(c.integer(0), c.integer(1), c.integer(2), c.integer(3));
         }},
        {"new", [](Call& c) {
             c.count(1, 1);
             if (c.args[0].kind != K::Xtra) c.fail("makes an Xtra's object: new(xtra \"Pellumor\")");
             return c.in.environment().newObject(c.args[0].text, c.at);
         }},
    };
    return table;
}

// By name, as findFunction looks them up; a call remembers its entry's index.
const std::vector<Entry>& allFunctions() {
    static const std::vector<Entry> table = [] {
        std::vector<Entry> all;
        for (const std::vector<Entry>* family :
             {&coreFunctions(), &listFunctions(), &textFunctions(), &numberFunctions(), &movieFunctions()})
            all.insert(all.end(), family->begin(), family->end());
        return all;
    }();
    return table;
}

}  // namespace

int32_t findFunction(const std::string& name) {
    const auto& table = allFunctions();
    for (size_t k = 0; k < table.size(); ++k)
        if (name == table[k].name) return static_cast<int32_t>(k);
    return -1;
}

Value callFunction(Interpreter& in, int32_t index, const std::string& spelled, std::vector<Value>& args, Position at) {
    Call call{in, spelled, args, at};
    return allFunctions()[static_cast<size_t>(index)].run(call);
}

}  // namespace runner
