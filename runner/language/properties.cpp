/*
 * Dispatches property and index access by the kind of the value, and global properties by number,
 * through function pointers held in one shared set of tables. The register functions fill those
 * tables; the read and write functions look up an entry and either call its pointer or throw a
 * ScriptError at the given place. A null pointer means that the operation is not supported. A
 * global property is first resolved by findGlobalProperty, and the number it returns is what the
 * global read and write take.
 */
#include "runner/language/properties.h"

#include <array>
#include <vector>

#include "runner/language/interpreter.h"

namespace runner {
namespace {

// Does not return, so code after a null check that calls it may use the pointer without an else.
[[noreturn]] void fail(Position at, const std::string& message) {
    throw ScriptError(ScriptError::Kind::Runtime, at, message);
}

struct KindEntry {
    PropertyReader read = nullptr;
    PropertyWriter write = nullptr;
    IndexReader index = nullptr;
    IndexWriter setIndex = nullptr;
};
// Room for every kind, those still to come included.
constexpr size_t kKinds = 32;
// A kind's number indexes the array with no check at run time, so it must stay below kKinds.
static_assert(static_cast<size_t>(Value::Kind::Xtra) < kKinds);

struct GlobalEntry {
    std::string folded;
    std::string spelled;
    GlobalReader read = nullptr;
    GlobalWriter write = nullptr;
};

// Built on first use, so that registrations from any file's static initialisation find it.
struct Tables {
    std::array<KindEntry, kKinds> kinds{};
    std::vector<GlobalEntry> globals;
};
Tables& tables() {
    static Tables t;
    return t;
}
const KindEntry& entryOf(const Value& v) { return tables().kinds[static_cast<size_t>(v.kind)]; }

// "a list", "an integer": the kind as an error names it.
std::string kindOf(const Value& v) {
    const std::string ilk = ilkName(v);
    // True only when the first vowel stands at position 0: "integer" gives 0 and so "an integer",
    // "list" gives 1 and so "a list".
    const bool vowel = ilk.find_first_of("aeiou") == 0;
    return (vowel ? "an " : "a ") + ilk;
}

}  // namespace

void registerProperties(Value::Kind kind, PropertyReader reader, PropertyWriter writer) {
    KindEntry& e = tables().kinds[static_cast<size_t>(kind)];
    // A second registration for a kind replaces both pointers, a null one included, but leaves its
    // indexing pointers alone.
    e.read = reader;
    e.write = writer;
}

void registerIndexing(Value::Kind kind, IndexReader reader, IndexWriter writer) {
    KindEntry& e = tables().kinds[static_cast<size_t>(kind)];
    e.index = reader;
    e.setIndex = writer;
}

void registerGlobalProperty(const char* name, GlobalReader reader, GlobalWriter writer) {
    const std::string folded = fold(name);
    for (GlobalEntry& g : tables().globals)
        if (g.folded == folded) {
            // Replaced in place, so a number already handed out by findGlobalProperty still names
            // this property.
            g = GlobalEntry{folded, name, reader, writer};
            return;
        }
    tables().globals.push_back(GlobalEntry{folded, name, reader, writer});
}

void noProperty(const Value& target, const Name& name, Position at) {
    fail(at, kindOf(target) + " has no property \"" + name.spelled + "\" (" + literal(target) + ")");
}

void readOnly(const Value& target, const Name& name, Position at) {
    fail(at, "the " + name.spelled + " of " + kindOf(target) + " cannot be set");
}

Value readProperty(Interpreter& in, const Value& target, const Name& name, Position at) {
    Value result;
    if (!tryReadProperty(in, target, name, result, at)) noProperty(target, name, at);
    return result;
}

bool tryReadProperty(Interpreter& in, const Value& target, const Name& name, Value& result, Position at) {
    const KindEntry& e = entryOf(target);
    return e.read != nullptr && e.read(in, target, name, result, at);
}

void writeProperty(Interpreter& in, Value& target, const Name& name, const Value& v, Position at) {
    const KindEntry& e = entryOf(target);
    if (e.write == nullptr) {
        // The read only picks the error: a property that can be read "cannot be set", another is
        // unknown. An error the reader throws itself leaves instead.
        Value ignored;
        if (e.read && e.read(in, target, name, ignored, at)) readOnly(target, name, at);
        noProperty(target, name, at);
    }
    if (!e.write(in, target, name, v, at)) noProperty(target, name, at);
}

Value readIndex(Interpreter& in, const Value& target, const Value& index, Position at) {
    const KindEntry& e = entryOf(target);
    if (e.index == nullptr) fail(at, kindOf(target) + " cannot be indexed with [] (" + literal(target) + ")");
    return e.index(in, target, index, at);
}

void writeIndex(Interpreter& in, Value& target, const Value& index, const Value& v, Position at) {
    const KindEntry& e = entryOf(target);
    if (e.setIndex == nullptr) fail(at, "an item of " + kindOf(target) + " cannot be set with [] (" + literal(target) + ")");
    e.setIndex(in, target, index, v, at);
}

int32_t findGlobalProperty(const std::string& folded) {
    const std::vector<GlobalEntry>& globals = tables().globals;
    // Compared exactly, so the caller must pass the name already folded.
    for (size_t k = 0; k < globals.size(); ++k)
        if (globals[k].folded == folded) return static_cast<int32_t>(k);
    return -1;
}

Value readGlobalProperty(Interpreter& in, int32_t entry, Position at) {
    // The number is not checked: a caller must deal with -1 before it comes here.
    const GlobalEntry& g = tables().globals[static_cast<size_t>(entry)];
    if (g.read == nullptr) fail(at, "\"the " + g.spelled + "\" can only be set");
    return g.read(in, at);
}

void writeGlobalProperty(Interpreter& in, int32_t entry, const Value& v, Position at) {
    const GlobalEntry& g = tables().globals[static_cast<size_t>(entry)];
    if (g.write == nullptr) fail(at, "\"the " + g.spelled + "\" cannot be set");
    g.write(in, v, at);
}

}  // namespace runner
