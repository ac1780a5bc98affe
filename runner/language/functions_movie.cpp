// The movie's functions and the properties of its references. The language knows their
// forms; the environment answers them from the movie it plays.
#include "runner/language/functions_movie.h"

#include "runner/language/interpreter.h"

namespace runner {
namespace {

using K = Value::Kind;
using Args = std::vector<Value>;

[[noreturn]] void fail(Position at, const std::string& message) {
    throw ScriptError(ScriptError::Kind::Runtime, at, message);
}

// Throws unless the number of arguments lies between least and most. With 1 and 2 allowed and 3
// given, the message for member ends in "takes 1 or 2 arguments, not 3".
void count(const std::string& spelled, const Args& args, size_t least, size_t most, Position at) {
    if (args.size() >= least && args.size() <= most) return;
    const std::string wanted = least == most ? std::to_string(least) : std::to_string(least) + " or " + std::to_string(most);
    fail(at, spelled + ": takes " + wanted + " argument" + (most == 1 ? "" : "s") + ", not " + std::to_string(args.size()));
}

using Function = Value (*)(Interpreter&, const std::string&, Args&, Position);
struct Entry {
    const char* name;
    Function run;
};

// An entry's position is the index that findMovieFunction gives out and callMovieFunction takes.
// The names are folded.
const Entry kFunctions[] = {
    // sprite(n): a reference to channel n of the score; what it shows is read when asked.
    {"sprite", [](Interpreter&, const std::string& spelled, Args& args, Position at) {
         count(spelled, args, 1, 1, at);
         // A sprite reference passes through unchanged, so sprite(sprite(3)) is sprite(3). A float
         // is refused, and whether the channel exists is not checked here.
         if (args[0].kind == K::Sprite) return args[0];
         if (args[0].kind != K::Integer) fail(at, spelled + ": needs a channel number, not " + literal(args[0]));
         return Value::sprite(args[0].integer);
     }},
    {"member", [](Interpreter& in, const std::string& spelled, Args& args, Position at) {
         count(spelled, args, 1, 2, at);
         // VOID stands for a cast the script did not name; the environment then looks for a name
         // in every cast, in order.
         return in.environment().findMember(args[0], args.size() > 1 ? args[1] : Value(), at);
     }},
    {"castlib", [](Interpreter& in, const std::string& spelled, Args& args, Position at) {
         count(spelled, args, 1, 1, at);
         return in.environment().findCastLib(args[0], at);
     }},
};

// Meant for movie references only: whatever is neither a sprite nor a member is called a castLib.
const char* kindName(const Value& v) {
    switch (v.kind) {
        case K::Sprite: return "a sprite";
        case K::Member: return "a member";
        default: return "a castLib";
    }
}

}  // namespace

int32_t findMovieFunction(const std::string& name) {
    for (size_t k = 0; k < sizeof kFunctions / sizeof kFunctions[0]; ++k)
        if (name == kFunctions[k].name) return static_cast<int32_t>(k);
    return -1;
}

// The index must come from a successful findMovieFunction, since it is used unchecked.
Value callMovieFunction(Interpreter& in, int32_t index, const std::string& spelled, std::vector<Value>& args, Position at) {
    return kFunctions[index].run(in, spelled, args, at);
}

// The environment answers false for a name it does not have, and that becomes an error naming the
// kind of reference and the property as the script spelled it. An environment without a movie
// throws its own error first.
Value readReferenceProperty(Interpreter& in, const Value& of, const std::string& name, const std::string& spelled, Position at) {
    Value into;
    if (!in.environment().referenceProperty(of, name, into, at))
        fail(at, std::string(kindName(of)) + " has no property \"" + spelled + "\" here: " + literal(of));
    return into;
}

// The counterpart of the read above. False from the environment means it could not set a property
// of that name; a value the property cannot take is thrown by the environment itself.
void writeReferenceProperty(Interpreter& in, const Value& of, const std::string& name, const std::string& spelled,
                            const Value& to, Position at) {
    if (!in.environment().setReferenceProperty(of, name, to, at))
        fail(at, std::string(kindName(of)) + " has no property \"" + spelled + "\" to set here: " + literal(of));
}

// Looks up by the folded name and reports by the spelled one, so the message shows what the script
// wrote.
Value readMovieProperty(Interpreter& in, const std::string& name, const std::string& spelled, Position at) {
    Value into;
    if (!in.environment().movieProperty(name, into, at)) fail(at, "\"the " + spelled + "\" is not supported");
    return into;
}

}  // namespace runner
