// The movie's family: sprite(), member() and castLib(), the properties of the references
// they make (sprite(1).loc, the name of member 3) and the movie's global properties (the
// frame). The language knows their forms; the environment answers them from the movie it
// plays (none when the language runs alone).
#include "runner/library/function_call.h"
#include "runner/language/properties.h"

namespace runner::functions {
namespace {

bool readReference(Interpreter& in, const Value& target, const Name& name, Value& result, Position at) {
    if (name.folded == "number of members") return result = Value::integerValue(in.environment().memberCount(target, at)), true;
    return in.environment().referenceProperty(target, name.folded, result, at);
}

bool writeReference(Interpreter& in, Value& target, const Name& name, const Value& v, Position at) {
    if (in.environment().setReferenceProperty(target, name.folded, v, at)) return true;
    Value ignored;
    if (readReference(in, target, name, ignored, at)) readOnly(target, name, at);
    return false;
}

Value movieProperty(Interpreter& in, const char* folded, Position at) {
    Value result;
    if (!in.environment().movieProperty(folded, result, at))
        throw ScriptError(ScriptError::Kind::Runtime, at, std::string("\"the ") + folded + "\" is not supported");
    return result;
}

// Movie properties that are read only, by their folded names.
constexpr const char* kReadOnly[] = {"mouseh",  "mousev",    "mouseloc",  "mousedown",  "clickon",    "clickloc",
                                     "rollover", "timer",    "stageleft", "stagetop", "stageright", "stagebottom"};
template <int I>
Value readAs(Interpreter& in, Position at) {
    return movieProperty(in, kReadOnly[I], at);
}

// The member a field names (field "x", field 2, field "x" of castLib 2): one that holds a text.
Value fieldMember(Call& c) {
    c.count(1, 2);
    const Value member = c.in.environment().findMember(c.args[0], c.args.size() > 1 ? c.args[1] : Value(), c.at);
    Value type;
    c.in.environment().referenceProperty(member, "type", type, c.at);
    if (type.text() != "field" && type.text() != "text")
        throw ScriptError(ScriptError::Kind::Runtime, c.at,
                          "field " + literal(c.args[0]) + ": " + literal(member) + " is a #" + type.text() + ", not a field");
    return member;
}

Value textOf(Interpreter& in, const Value& member, Position at) {
    Value text;
    in.environment().referenceProperty(member, "text", text, at);
    return text;
}

// A command or function the movie answers (label("x"), updateStage, puppetSprite 1, TRUE).
Value movieCommand(Call& c) {
    Value result;
    const std::string name = fold(c.spelled);
    if (!c.in.environment().movieCommand(name, c.args, result, c.at)) c.fail("is not supported");
    return result;
}

const Registration registered([] {
    for (const K kind : {K::Sprite, K::Member, K::CastLib, K::Stage}) registerProperties(kind, readReference, writeReference);
    // (the stage), whose rect and sides are the stage window's.
    registerGlobalProperty("stage", [](Interpreter&, Position) { return Value::stage(); }, nullptr);
    // Read-only, as the host's are: the playhead moves by the score, not by a set.
    registerGlobalProperty("frame", [](Interpreter& in, Position at) { return movieProperty(in, "frame", at); }, nullptr);
    registerGlobalProperty("lastFrame", [](Interpreter& in, Position at) { return movieProperty(in, "lastframe", at); }, nullptr);
    registerGlobalProperty("movieName", [](Interpreter& in, Position at) { return movieProperty(in, "moviename", at); }, nullptr);
    registerGlobalProperty("moviePath", [](Interpreter& in, Position at) { return movieProperty(in, "moviepath", at); }, nullptr);
    registerGlobalProperty("platform", [](Interpreter& in, Position at) { return movieProperty(in, "platform", at); }, nullptr);
    registerGlobalProperty("milliseconds", [](Interpreter& in, Position at) { return movieProperty(in, "milliseconds", at); },
                           nullptr);
    registerGlobalProperty("ticks", [](Interpreter& in, Position at) { return movieProperty(in, "ticks", at); }, nullptr);
    // While the score plays: the labels, the objects that get stepFrame, the mouse on the
    // stage (the virtual desktop's cursor and clicks) and the timer.
    registerGlobalProperty("frameLabel", [](Interpreter& in, Position at) { return movieProperty(in, "framelabel", at); }, nullptr);
    registerGlobalProperty("labelList", [](Interpreter& in, Position at) { return movieProperty(in, "labellist", at); }, nullptr);
    registerGlobalProperty(
        "actorList", [](Interpreter& in, Position at) { return movieProperty(in, "actorlist", at); },
        [](Interpreter& in, const Value& v, Position at) {
            if (!in.environment().setMovieProperty("actorlist", v, at))
                throw ScriptError(ScriptError::Kind::Runtime, at, "\"the actorList\" is not supported");
        });
    // A palette index, read and set.
    registerGlobalProperty(
        "stageColor", [](Interpreter& in, Position at) { return movieProperty(in, "stagecolor", at); },
        [](Interpreter& in, const Value& v, Position at) {
            if (!in.environment().setMovieProperty("stagecolor", v, at))
                throw ScriptError(ScriptError::Kind::Runtime, at, "\"the stageColor\" is not supported");
        });
    registerGlobalProperty("mouseH", readAs<0>, nullptr);
    registerGlobalProperty("mouseV", readAs<1>, nullptr);
    registerGlobalProperty("mouseLoc", readAs<2>, nullptr);
    registerGlobalProperty("mouseDown", readAs<3>, nullptr);
    registerGlobalProperty("clickOn", readAs<4>, nullptr);
    registerGlobalProperty("clickLoc", readAs<5>, nullptr);
    registerGlobalProperty("rollOver", readAs<6>, nullptr);
    registerGlobalProperty("timer", readAs<7>, nullptr);
    // The stage's rectangle on the screen.
    registerGlobalProperty("stageLeft", readAs<8>, nullptr);
    registerGlobalProperty("stageTop", readAs<9>, nullptr);
    registerGlobalProperty("stageRight", readAs<10>, nullptr);
    registerGlobalProperty("stageBottom", readAs<11>, nullptr);
    // The parser's name for "the number of castLibs".
    registerGlobalProperty("number of castLibs",
                           [](Interpreter& in, Position at) { return Value::integerValue(in.environment().castLibCount(at)); },
                           nullptr);
});

}  // namespace

const std::vector<Entry>& movieFunctions() {
    static const std::vector<Entry> table = {
        // sprite(n): channel n of the score; what it shows is read when a property is asked.
        {"sprite", [](Call& c) {
             c.count(1, 1);
             if (c.args[0].kind == K::Sprite) return c.args[0];
             return Value::sprite(c.integer(0));
         }},
        {"member", [](Call& c) {
             c.count(1, 2);
             return c.in.environment().findMember(c.args[0], c.args.size() > 1 ? c.args[1] : Value(), c.at);
         }},
        // field "x": the text of a field (or text) member; as a container, the member itself.
        {"field", [](Call& c) { return textOf(c.in, fieldMember(c), c.at); }},
        {kFieldMember, fieldMember},
        {"castlib", [](Call& c) {
             c.count(1, 1);
             return c.in.environment().findCastLib(c.args[0], c.at);
         }},
        {"label", movieCommand},
        {"marker", movieCommand},
        {"updatestage", movieCommand},
        {"puppetsprite", movieCommand},
        {"starttimer", movieCommand},
        {"rollover", movieCommand},
    };
    return table;
}

}  // namespace runner::functions
