// Properties of values and of the movie, as scripts read and set them:
//   x.name, the name of x       the property of a value, by the value's kind
//   x[i]                         an item of a value, by the value's kind
//   the name                     a global property (the itemDelimiter, the frame, ...)
// One table of readers and writers per kind of value and one of global properties; each
// family (lists, texts, the movie, scripts) registers its own from its own file, with a
// static Registration, before the first script runs. A file that holds nothing but its
// registrations must still be linked in: keep something else of it referenced (its functions).
#pragma once

#include <string>

#include "runner/language/position.h"
#include "runner/language/syntax.h"
#include "runner/language/value.h"

namespace runner {

class Interpreter;

// Reads property `name` of target into result; false when the kind has no such property
// (the caller reports it). Errors of its own are thrown as ScriptError at `at`.
using PropertyReader = bool (*)(Interpreter& in, const Value& target, const Name& name, Value& result, Position at);
// Sets property `name` of target to v: target is the variable itself where the script named
// one (a point's locH changes the variable), a copy otherwise. False when there is no such
// property; a property that cannot be set throws (readOnly below).
using PropertyWriter = bool (*)(Interpreter& in, Value& target, const Name& name, const Value& v, Position at);
// target[index], and target[index] = v.
using IndexReader = Value (*)(Interpreter& in, const Value& target, const Value& index, Position at);
using IndexWriter = void (*)(Interpreter& in, Value& target, const Value& index, const Value& v, Position at);
// the name, and set the name to v; no writer: it cannot be set.
using GlobalReader = Value (*)(Interpreter& in, Position at);
using GlobalWriter = void (*)(Interpreter& in, const Value& v, Position at);

// One reader and writer per kind (either may be null: nothing to read, nothing to set).
void registerProperties(Value::Kind kind, PropertyReader reader, PropertyWriter writer);
void registerIndexing(Value::Kind kind, IndexReader reader, IndexWriter writer);
// name as scripts write it; compared without regard to case.
void registerGlobalProperty(const char* name, GlobalReader reader, GlobalWriter writer);

// Runs a registration as the program starts: `static const Registration r([] { ... });`.
struct Registration {
    explicit Registration(void (*run)()) { run(); }
};

// What the interpreter calls; each throws ScriptError at `at` for a kind without the
// property or the indexing, and for a property that cannot be set.
Value readProperty(Interpreter& in, const Value& target, const Name& name, Position at);
// As readProperty, false where the kind has no such property.
bool tryReadProperty(Interpreter& in, const Value& target, const Name& name, Value& result, Position at);
void writeProperty(Interpreter& in, Value& target, const Name& name, const Value& v, Position at);
Value readIndex(Interpreter& in, const Value& target, const Value& index, Position at);
void writeIndex(Interpreter& in, Value& target, const Value& index, const Value& v, Position at);
// The global property's entry, -1 when there is none of that (folded) name.
int32_t findGlobalProperty(const std::string& folded);
Value readGlobalProperty(Interpreter& in, int32_t entry, Position at);
void writeGlobalProperty(Interpreter& in, int32_t entry, const Value& v, Position at);

// The errors the readers and writers share, so that every kind says them alike.
[[noreturn]] void noProperty(const Value& target, const Name& name, Position at);
[[noreturn]] void readOnly(const Value& target, const Name& name, Position at);

}  // namespace runner
