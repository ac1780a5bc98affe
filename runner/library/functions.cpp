// The functions of no family of their own, and the one table of every family's functions
// (function_call.h). List positions are 1-based.
#include "runner/library/function_call.h"

namespace runner {
namespace {

using namespace functions;
using K = Value::Kind;

// ilk(x, #kind): x's own kind, or a group that holds it: #list (linear and property
// lists, points and rects, as listP), #linearList, #number (integers and floats), #object.
bool ofKind(const Value& v, const std::string& own, const std::string& wanted) {
    if (wanted == fold(own)) return true;
    if (wanted == "list") return v.kind == K::LinearList || v.kind == K::PropertyList || v.kind == K::Point || v.kind == K::Rect;
    if (wanted == "linearlist") return v.kind == K::LinearList;
    if (wanted == "number") return v.isNumber();
    if (wanted == "object") return v.kind == K::Instance || v.kind == K::Object || v.kind == K::Xtra || v.kind == K::Script;
    return false;
}

// The functions of no family of their own.
const std::vector<Entry>& coreFunctions() {
    static const std::vector<Entry> table = {
        // ilk(x): its kind; ilk(x, #kind): whether it is of that kind, or of a group of them.
        {"ilk", [](Call& c) {
             c.count(1, 2);
             const std::string own = ilkName(c.args[0]);
             if (c.args.size() == 1) return Value::symbolValue(own);
             if (c.args[1].kind != K::Symbol) c.fail("argument 2 must be a symbol, not " + literal(c.args[1]));
             return Value::integerValue(ofKind(c.args[0], own, fold(c.args[1].text())) ? 1 : 0);
         }},
        {"new", [](Call& c) {
             if (!c.args.empty() && c.args[0].kind == K::Script)
                 return c.in.newInstance(c.args[0], Args(c.args.begin() + 1, c.args.end()), c.at);
             c.count(1, 1);
             if (c.args[0].kind != K::Xtra)
                 c.fail("makes an Xtra's object or a script's instance: new(xtra \"Pellumor\"), new(script \"name\")");
             return c.in.environment().newObject(c.args[0].text(), c.at);
         }},
        // Parent scripts and behaviours (instances.cpp).
        {"script", [](Call& c) {
             c.count(1, 1);
             const std::string name = fold(c.text(0));
             if (!c.in.hasScript(name)) c.fail("no script \"" + c.args[0].text() + "\"");
             return Value::scriptRef(name);
         }},
        {"sendsprite", [](Call& c) {
             if (c.args.size() < 2) c.fail("takes a sprite's channel, a message and its arguments");
             if (c.args[1].kind != K::Symbol) c.fail("argument 2 must be a symbol, not " + literal(c.args[1]));
             return c.in.sendSprite(c.integer(0), fold(c.args[1].text()), Args(c.args.begin() + 2, c.args.end()), c.at);
         }},
        {"sendallsprites", [](Call& c) {
             // To every sprite's behaviours; where none has the handler, on as a sprite's
             // message goes past its behaviours (the frame script, the movie scripts), once.
             if (c.args.empty() || c.args[0].kind != K::Symbol) c.fail("takes a message (a symbol) and its arguments");
             const std::string name = fold(c.args[0].text());
             const Args rest(c.args.begin() + 1, c.args.end());
             std::vector<int32_t> channels;
             for (const auto& [channel, instances] : c.in.behaviours()) channels.push_back(channel);
             Value result;
             bool any = false;
             for (int32_t channel : channels) any = c.in.toBehaviours(channel, name, rest, c.at, &result) || any;
             if (!any) result = c.in.sendSprite(0, name, rest, c.at);
             return result;
         }},
        {"stopevent", [](Call& c) {
             c.count(0, 0);
             c.in.stopEvent();
             return Value();
         }},
        {"dontpassevent", [](Call& c) {
             c.count(0, 0);
             c.in.stopEvent();
             return Value();
         }},
        {"call", [](Call& c) {
             if (c.args.size() < 2 || c.args[0].kind != K::Symbol)
                 c.fail("takes a message (a symbol), an instance or a list of them, and the message's arguments");
             const std::string name = fold(c.args[0].text());
             // Instances without the handler are passed over, as the host passes them.
             List targets = c.args[1].kind == K::LinearList ? *c.args[1].list() : List{c.args[1]};
             Value result;
             for (const Value& target : targets) {
                 if (target.kind != K::Instance) c.fail("can call script instances, not " + literal(target));
                 Args withMe{target};
                 withMe.insert(withMe.end(), c.args.begin() + 2, c.args.end());
                 c.in.callOnInstance(name, withMe, c.at, result);
             }
             return result;
         }},
        {"param", [](Call& c) {
             c.count(1, 1);
             return c.in.param(c.integer(0), c.at);
         }},
    };
    return table;
}

// By name, as findFunction looks them up; a call remembers its entry's index.
const std::vector<Entry>& allFunctions() {
    static const std::vector<Entry> table = [] {
        std::vector<Entry> all;
        for (const std::vector<Entry>* family :
             {&coreFunctions(), &listFunctions(), &textFunctions(), &numberFunctions(), &geometryFunctions(),
              &colorFunctions(), &movieFunctions(), &globalFunctions(), &xtraFunctions(), &systemFunctions()})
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
    try {
        return allFunctions()[static_cast<size_t>(index)].run(call);
    } catch (ScriptError& e) {
        throw e.placeAt(at);
    }
}

}  // namespace runner
