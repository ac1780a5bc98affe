// The movie's functions, sprite(), member() and castLib(), and the properties of the
// references they make: what a script reaches of the movie through the environment.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runner/language/position.h"
#include "runner/language/value.h"

namespace runner {

class Interpreter;

// The index of name (folded) among the movie's functions, or -1.
int32_t findMovieFunction(const std::string& name);
Value callMovieFunction(Interpreter& in, int32_t index, const std::string& spelled, std::vector<Value>& args, Position at);

// x.name and `the name of x` for a sprite, member or castLib reference (name folded, as
// spelled for messages); throws ScriptError for a property the reference has not.
Value readReferenceProperty(Interpreter& in, const Value& of, const std::string& name, const std::string& spelled, Position at);
void writeReferenceProperty(Interpreter& in, const Value& of, const std::string& name, const std::string& spelled,
                            const Value& to, Position at);
// `the frame`, `the movieName`, ...: the movie's and the player's; throws for a name of neither.
Value readMovieProperty(Interpreter& in, const std::string& name, const std::string& spelled, Position at);
// Whether a value is a reference into the movie (sprite, member, castLib).
inline bool isMovieReference(const Value& v) {
    return v.kind == Value::Kind::Sprite || v.kind == Value::Kind::Member || v.kind == Value::Kind::CastLib;
}

}  // namespace runner
