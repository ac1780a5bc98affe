// The fault sweep: every selector, called with valid arguments, once as it is, counting the
// host operations it makes, then once for each of those operations failing in turn (its
// outputs poisoned by the host). Each run must end with the host's checks finding nothing and
// with the code that the method gives for that failure. The same for registration, the init
// hook and the entry points that call the host.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <map>
#include <iomanip>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/identifiers.h"
#include "host/result_codes.h"
#include "refhost/core/allocator.h"
#include "refhost/host.h"
#include "refhost/core/instance.h"
#include "refhost/files/url_download.h"
#include "refhost/movie/movie.h"
#include "refhost/movie/score.h"

namespace {

using pellumor::Result;
using pellumor::ScriptValue;
using refhost::World;

// The code every injected failure answers; an expectation of kPasses means the method
// hands that code on.
constexpr Result kInjected = refhost::ErrInjected;
constexpr Result kPasses = kInjected;

// An operation's failure and the code the caller must then return. nth counts the
// operation's calls within the run from 1; 0 stands for every call.
struct Expect {
    const char* op;
    int nth;
    Result code;
};

struct Row {
    int32_t selector;
    const char* method;
    std::function<std::vector<ScriptValue>(World&)> args;
    // The code of the run without faults.
    Result clean;
    // Failures whose code differs from clean; every other failure must end in clean.
    std::vector<Expect> expect;
};

// Operations that cannot fail: the reference counts, the list count (an answer, not a code),
// the allocator's free (it frees whatever the fault) and the desktop past the host. Giving a
// value, media or a handle back may fail; the host takes it back all the same.
bool failable(const std::string& op) {
    static const std::set<std::string> kept = {"HostLists.count", "HostAllocator.free"};
    const auto endsWith = [&](const char* tail) {
        const std::string t = tail;
        return op.size() >= t.size() && op.compare(op.size() - t.size(), t.size(), t) == 0;
    };
    return !endsWith(".addRef") && !endsWith(".release") && op.rfind("Desktop.", 0) != 0 && kept.count(op) == 0;
}

struct Step {
    std::string op;
    int nth;
};

// The failable operations of the trace since it was last cleared, each with its call count.
std::vector<Step> failableSteps(const refhost::Trace& trace) {
    std::vector<Step> steps;
    std::map<std::string, int> seen;
    for (const refhost::TraceEntry& e : trace.entries())
        if (failable(e.op)) steps.push_back({e.op, ++seen[e.op]});
    return steps;
}

Result expected(const Row& row, const Step& step) {
    for (const Expect& e : row.expect)
        if (step.op == e.op && (e.nth == 0 || e.nth == step.nth)) return e.code;
    return row.clean;
}

std::string hex(Result r) {
    std::ostringstream s;
    s << "0x" << std::hex << std::uppercase << std::setw(8) << std::setfill('0') << static_cast<uint32_t>(r);
    return s.str();
}

// What every run finds on the host: members, a selection, frames with a label, handlers,
// a second movie.
void setUpMovie(World& world) {
    refhost::Movie& movie = world.movie();
    refhost::Cast& internal = movie.cast(1);
    internal.addMember(1, "bitmap", "a").setComposite({1, 2, 3, 4});
    internal.addMember(2, "field", "b");
    internal.addMember(3, "filmLoop", "loop");
    std::ofstream(world.files().place("in.bin"), std::ios::binary) << "abcd";
    internal.properties().put(world.symbol("selection"), world.list({world.list({world.integer(1), world.integer(2)})}));
    movie.score.addFrames(2);
    movie.score.frame(2).label = "start";
    const auto probe = [](refhost::HandlerCall& call) { return call.world.integer(7); };
    world.player().handlers.bind("probe", probe);
    movie.spriteHandlers[1].bind("probe", probe);
    world.player().addMovie("other");
}

// The Call operations that fetch the movie and its score: their codes go back for every selector.
const std::vector<Expect> kCallFrame = {{"HostPlayer.getActiveMovie", 0, kPasses}, {"HostMovie.getScore", 0, kPasses}};

// Groups of expectations; with() joins them, the call frame's first.
using Expects = std::vector<Expect>;
Expects with(std::initializer_list<Expects> groups) {
    Expects all = kCallFrame;
    for (const Expects& g : groups) all.insert(all.end(), g.begin(), g.end());
    return all;
}

// A property name that gives no text or no symbol names no property: the owner answers
// ErrNotFound for symbol 0.
const Expects kNoName = {{"HostValues.toString", 1, refhost::ErrNotFound},
                         {"HostValues.symbolFromString", 1, refhost::ErrNotFound}};
// A cast named by a string (toInteger refuses it anyway): the name's conversion and the
// lookup hand their codes on, and nothing is held yet.
const Expects kCastByName = {{"HostValues.toString", 1, kPasses}, {"HostMovie.getCastByName", 1, kPasses}};
// Cast 1 and its member by name, then the property name: the cast's fetch, the name's
// conversion and the member's fetch hand their codes on; a failed name lookup leaves index
// 0, whose fetch the cast refuses; a property name that gives nothing names no property.
const Expects kFirstCastMember = {{"HostMovie.getCast", 1, kPasses},
                                  {"HostValues.toString", 1, kPasses},
                                  {"HostCast.indexOfName", 1, refhost::ErrNotFound},
                                  {"HostCast.getMember", 1, kPasses},
                                  {"HostValues.toString", 2, refhost::ErrNotFound},
                                  {"HostValues.symbolFromString", 1, refhost::ErrNotFound}};
// Channel, property name, the movie's "frame": a channel or frame that does not convert is
// 0, which the score refuses; a property name that gives nothing names no property; the
// frame's and the sprite's fetch hand their codes on.
const Expects kScoreSprite = {{"HostValues.toInteger", 0, refhost::ErrNotFound},
                              {"HostValues.toString", 1, refhost::ErrNotFound},
                              {"HostValues.symbolFromString", 0, refhost::ErrNotFound},
                              {"HostMovie.getProp", 1, refhost::ErrNotFound},
                              {"HostScore.setCurrentFrame", 0, kPasses},
                              {"HostScore.getSprite", 0, kPasses}};


using V = std::vector<ScriptValue>;
using pellumor::kOk;

const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        {1, "callAFunction", [](World& w) { return V{w.symbolValue("probe"), w.integer(5)}; }, kOk, with({Expects{{"HostValues.toSymbol", 0, kPasses}, {"HostPlayer.callHandler", 0, kPasses}}})},
        {2, "callACommand", [](World& w) { return V{w.symbolValue("probe"), w.integer(5)}; }, kOk, with({Expects{{"HostValues.toSymbol", 0, kPasses}, {"HostPlayer.callHandler", 0, kPasses}}})},
        {3, "moaFileWrite", [](World& w) { return V{w.string("hello")}; }, kOk, with({Expects{{"HostFile.setFileName", 0, kPasses}, {"HostFile.getStream", 0, kPasses}, {"HostFile.createFile", 0, kPasses}, {"HostStream.open", 0, kPasses}, {"HostStream.read", 0, kPasses}, {"HostStream.write", 0, kPasses}}})},
        {4, "sendSpriteMsg", [](World& w) { return V{w.integer(1), w.symbolValue("probe")}; }, kOk, with({})},
        {5, "winGetParent", [](World&) { return V{}; }, kOk, with({Expects{{"HostAppWindow.getAppInstanceAndWindow", 0, kPasses}}})},
        {6, "getStageRect", [](World&) { return V{}; }, kOk, with({Expects{{"HostMovie.getStageWindow", 0, kPasses}, {"HostStageWindow.getWindowInfo", 0, kPasses}}})},
        // Where the host fetches nothing (the Windows build), the stream's open refuses.
        {7, "downloadFile", [](World&) { return V{}; }, refhost::downloadsHosted() ? kOk : refhost::ErrNotHosted, with({Expects{{"HostCallback.createInstance", 0, kPasses}, {"HostPathSpec.setUrl", 0, kPasses}, {"HostFile.setPathSpec", 0, kPasses}, {"HostFile.getStream", 0, kPasses}, {"HostStream.open", 0, kPasses}}})},
        {8, "isStreamDone", [](World&) { return V{}; }, pellumor::ErrNoDownload, with({})},
        {9, "resolveFName", [](World& w) { return V{w.string(PELLUMOR_SOURCE_DIR "/README.md")}; }, kOk, with({})},
        {10, "typeCount", [](World&) { return V{}; }, kOk, with({})},
        {11, "typeName", [](World& w) { return V{w.string("bitmap")}; }, kOk, with({})},
        {12, "dumpTypes", [](World&) { return V{}; }, kOk, with({})},
        {13, "dumpAppInfo", [](World&) { return V{}; }, kOk, with({})},
        {14, "setResolution", [](World& w) { return V{w.integer(800), w.integer(600), w.integer(32)}; }, kOk, with({Expects{{"HostValues.toInteger", 0, kPasses}}})},
        {15, "restoreResolution", [](World& w) { return V{w.integer(0)}; }, kOk, with({})},
        {16, "setCursorPos", [](World& w) { return V{w.integer(10), w.integer(20)}; }, kOk, with({Expects{{"HostValues.toInteger", 0, kPasses}}})},
        {17, "SimulateClick", [](World& w) { return V{w.integer(1)}; }, kOk, with({Expects{{"HostValues.toInteger", 0, kPasses}}})},
        {18, "playerProp", [](World& w) { return V{w.string("floatPrecision")}; }, kOk, with({kNoName, Expects{{"HostPlayer.getProp", 0, kPasses}}})},
        {19, "setPlayerProp", [](World& w) { return V{w.string("floatPrecision"), w.integer(3)}; }, kOk, with({kNoName, Expects{{"HostPlayer.setProp", 0, kPasses}}})},
        {20, "rgbToIndex", [](World& w) { return V{w.list({w.integer(255), w.integer(0), w.integer(0)})}; }, kOk, with({})},
        {21, "indexToRgb", [](World& w) { return V{w.integer(35)}; }, kOk, with({})},
        {22, "goMovie", [](World& w) { return V{w.string("other")}; }, kOk, with({Expects{{"HostValues.symbolFromString", 0, kPasses}, {"HostValues.toString", 0, kPasses}, {"HostValues.fromString", 0, kPasses}, {"HostPlayer.callHandler", 0, kPasses}}})},
        {23, "castCount", [](World&) { return V{}; }, kOk, with({})},
        {24, "movieProp", [](World& w) { return V{w.string("frame")}; }, kOk, with({kNoName, Expects{{"HostMovie.getProp", 0, kPasses}}})},
        {25, "setMovieProp", [](World& w) { return V{w.string("frame"), w.integer(2)}; }, kOk, with({kNoName, Expects{{"HostMovie.setProp", 0, kPasses}}})},
        {26, "movieToLoop", [](World& w) { return V{w.integer(10)}; }, kOk, with({})},
        {27, "loopToMovie", [](World& w) { return V{w.integer(3)}; }, kOk, with({})},
        // Besides the sprite's fetch, what the method cannot go on without ends it with that
        // code rather than 0: an argument that does not convert, the filmloop member and its
        // score (a type symbol or a creation that fails leaves no member to fetch), the
        // score's opening, the three values set on every frame, the update. The property
        // symbols and the frame writes are not examined.
        {28, "makeLoop", [](World& w) { return V{w.integer(11), w.integer(1), w.integer(1), w.integer(3)}; }, kOk, with({Expects{{"HostMovie.getCast", 1, kPasses},
                       {"HostValues.toInteger", 0, kPasses},
                       {"HostValues.symbolFromString", 1, refhost::ErrNotFound},
                       {"HostCast.createMember", 1, refhost::ErrNotFound},
                       {"HostCast.getMember", 1, kPasses},
                       {"HostMember.getScore", 1, kPasses},
                       {"HostScore.openScore", 1, kPasses},
                       {"HostMedia.memberRefToValue", 1, kPasses},
                       {"HostValues.fromInteger", 0, kPasses},
                       {"HostScore.getSprite", 1, kPasses},
                       {"HostScore.beginUpdate", 1, kPasses}}})},
        {29, "labelFrame", [](World& w) { return V{w.string("start")}; }, kOk, with({})},
        {30, "labelName", [](World& w) { return V{w.integer(2)}; }, kOk, with({})},
        {31, "setLabel", [](World& w) { return V{w.integer(3), w.string("end")}; }, kOk, with({})},
        {32, "addXcast", [](World& w) { return V{w.string("Extra"), w.string("/tmp/extra.cst")}; }, kOk, with({})},
        {33, "castProp", [](World& w) { return V{w.string("Internal"), w.string("name")}; }, kOk, with({kCastByName, Expects{{"HostValues.toString", 2, refhost::ErrNotFound}, {"HostValues.symbolFromString", 0, refhost::ErrNotFound}, {"HostCast.getProp", 0, kPasses}}})},
        {34, "setCastProp", [](World& w) { return V{w.string("Internal"), w.string("preloadMode"), w.integer(1)}; }, kOk, with({kCastByName, Expects{{"HostValues.toString", 2, refhost::ErrNotFound}, {"HostValues.symbolFromString", 0, refhost::ErrNotFound}, {"HostCast.setProp", 0, kPasses}}})},
        {35, "indexOfCast", [](World& w) { return V{w.string("Internal")}; }, kOk, with({kCastByName, Expects{{"HostCast.indexInMovie", 0, kPasses}}})},
        {36, "usedMemList", [](World& w) { return V{w.string("Internal")}; }, kOk, with({kCastByName})},
        {37, "memNameToInd", [](World& w) { return V{w.string("Internal"), w.string("b")}; }, kOk, with({kCastByName, Expects{{"HostValues.toString", 2, refhost::ErrNotFound}, {"HostCast.indexOfName", 0, kPasses}}})},
        {38, "createMem", [](World& w) { return V{w.string("Internal"), w.integer(5), w.string("text")}; }, kOk, with({kCastByName})},
        {39, "deleteMem", [](World& w) { return V{w.string("Internal"), w.string("b")}; }, kOk, with({kCastByName, Expects{{"HostValues.toString", 2, kPasses}, {"HostCast.indexOfName", 0, refhost::ErrNotFound}, {"HostCast.deleteMember", 0, kPasses}}})},
        {40, "dupeMem", [](World& w) { return V{w.string("Internal"), w.string("a"), w.string("Internal"), w.integer(9)}; }, kOk, with({kCastByName, Expects{{"HostValues.toString", 2, kPasses}, {"HostCast.indexOfName", 0, refhost::ErrNotFound}, {"HostValues.toString", 3, kPasses}, {"HostMovie.getCastByName", 2, kPasses}, {"HostValues.toInteger", 4, refhost::ErrRefused}, {"HostCast.duplicateMember", 0, kPasses}}})},
        {41, "getCastSel", [](World& w) { return V{w.string("Internal")}; }, kOk, with({kCastByName, Expects{{"HostValues.symbolFromString", 1, pellumor::ErrNotAList}, {"HostCast.getProp", 0, pellumor::ErrNotAList}, {"HostValues.typeOf", 1, pellumor::ErrNotAList}, {"HostLists.newList", 0, kPasses}}})},
        {42, "castMemProp", [](World& w) { return V{w.string("a"), w.string("name")}; }, kOk, with({kFirstCastMember, Expects{{"HostMember.getProp", 0, kPasses}}})},
        {43, "setCastMemProp", [](World& w) { return V{w.string("a"), w.string("comments"), w.string("note")}; }, kOk, with({kFirstCastMember, Expects{{"HostMember.setProp", 0, kPasses}}})},
        // No set without a get: a source or destination that cannot be fetched (an index that
        // does not convert or fetches nothing is looked up as a name, "1" or "2" finds
        // nothing, and index 0 is refused),
        // a record that cannot be made or a get that fails end with that code; a label or
        // format that gives no text or symbol is a pair the member refuses; the set's refusal
        // is reported.
        {44, "xferMedia", [](World& w) { return V{w.integer(1), w.integer(2), w.string("Composite"), w.string("moaHandle")}; }, kOk, with({Expects{{"HostValues.toString", 1, refhost::ErrBadValue},
                       {"HostValues.toString", 2, refhost::ErrBadValue},
                       {"HostMovie.getCast", 1, kPasses},
                       {"HostValues.toInteger", 0, refhost::ErrNotFound},
                       {"HostCast.getMember", 0, refhost::ErrNotFound},
                       {"HostValues.symbolFromString", 0, refhost::ErrBadValue},
                       {"HostMedia.newMediaInfo", 1, kPasses},
                       {"HostMember.getMedia", 1, kPasses},
                       {"HostMember.setMedia", 1, kPasses}}})},
        // A member that cannot be fetched by its index is looked up by name ("1" finds
        // nothing, index 0 is refused); the record, the get and the path hand their codes on; a handle
        // whose bytes cannot be locked is the module's own ErrNoMediaHandle.
        {45, "saveMedia", [](World& w) { return V{w.integer(1), w.string(w.files().place("out.bin"))}; }, kOk, with({Expects{{"HostMovie.getCast", 1, kPasses},
                       {"HostValues.toInteger", 1, refhost::ErrNotFound},
                       {"HostCast.getMember", 1, refhost::ErrNotFound},
                       {"HostValues.symbolFromString", 0, refhost::ErrBadValue},
                       {"HostMedia.newMediaInfo", 1, kPasses},
                       {"HostMember.getMedia", 1, kPasses},
                       {"HostValues.toString", 1, kPasses},
                       {"HostHandles.lockHandle", 1, pellumor::ErrNoMediaHandle}}})},
        // The member's index by name finds nothing for "12" and index 0 is refused; the path
        // hands its code on; a handle that cannot be made or locked is ErrNoMediaHandle; the
        // bitmap type or the creation failing leave no member to fetch, the record's pair one
        // the member refuses; the fetch and the set hand their codes on.
        {46, "readMedia", [](World& w) { return V{w.integer(12), w.string(w.files().place("in.bin"))}; }, kOk, with({Expects{{"HostMovie.getCast", 1, kPasses},
                       {"HostValues.toInteger", 1, refhost::ErrNotFound},
                       {"HostValues.toString", 1, kPasses},
                       {"HostHandles.newHandle", 1, pellumor::ErrNoMediaHandle},
                       {"HostHandles.lockHandle", 1, pellumor::ErrNoMediaHandle},
                       {"HostValues.symbolFromString", 1, refhost::ErrNotFound},
                       {"HostCast.createMember", 1, refhost::ErrNotFound},
                       {"HostCast.getMember", 1, kPasses},
                       {"HostValues.symbolFromString", 2, refhost::ErrBadValue},
                       {"HostValues.symbolFromString", 3, refhost::ErrBadValue},
                       {"HostMedia.newMediaInfo", 1, kPasses},
                       {"HostMember.setMedia", 1, kPasses}}})},
        {47, "scoreSpriteProp", [](World& w) { return V{w.integer(1), w.string("loc")}; }, kOk, with({kScoreSprite, Expects{{"HostSprite.getProp", 0, kPasses}}})},
        {48, "setScoreSpriteProp", [](World& w) { return V{w.integer(1), w.string("blend"), w.integer(50)}; }, kOk, with({kScoreSprite, Expects{{"HostScore.beginUpdate", 0, refhost::ErrRefused}, {"HostSprite.setProp", 0, kPasses}}})},
    };
    return table;
}

// The host operations a row's call makes without a fault, each a step a sweep makes fail;
// checkCode: the call's code must be the row's clean one.
std::vector<Step> cleanRunSteps(const Row& row, bool checkCode) {
    refhost::Host host;
    setUpMovie(host.world());
    refhost::ScriptObject& object = host.newObject();
    const std::vector<ScriptValue> args = row.args(host.world());
    host.world().trace().clear();
    const refhost::CallOutcome out = object.call(row.selector, args);
    if (checkCode) {
        EXPECT_EQ(hex(out.code), hex(row.clean)) << row.method << " without a fault";
    }
    return failableSteps(host.world().trace());
}

class FaultSweep : public ::testing::TestWithParam<size_t> {};

TEST_P(FaultSweep, EveryFailingHostOperationEndsInTheMethodsCode) {
    const Row& row = rows()[GetParam()];
#if defined(_WIN32)
    // Here they reach the real desktop, which the desktop tests have to themselves; the
    // native sweep covers their host operations.
    if (row.selector >= 14 && row.selector <= 17) GTEST_SKIP() << row.method << " changes the real desktop";
#endif
    const std::vector<Step> steps = cleanRunSteps(row, true);
    ASSERT_FALSE(steps.empty()) << row.method;
    const bool show = std::getenv("PELLUMOR_SWEEP_SHOW") != nullptr;
    for (size_t k = 0; k < steps.size(); ++k) {
        const Step& step = steps[k];
        const std::string where = std::string(row.method) + " (selector " + std::to_string(row.selector) + "), k=" +
                                  std::to_string(k + 1) + ": " + step.op + " call " + std::to_string(step.nth) + " fails";
        SCOPED_TRACE(where);
        refhost::Host host;
        setUpMovie(host.world());
        refhost::ScriptObject& object = host.newObject();
        const std::vector<ScriptValue> args = row.args(host.world());
        host.world().faults().failOn(step.op, step.nth, kInjected);
        const refhost::CallOutcome out = object.call(row.selector, args);
        EXPECT_EQ(hex(out.code), hex(expected(row, step))) << where;
        if (show) std::printf("SHOW %s %s#%d -> %s\n", row.method, step.op.c_str(), step.nth, hex(out.code).c_str());
        host.finish();
    }
}

std::string rowName(const ::testing::TestParamInfo<size_t>& info) { return rows()[info.param].method; }

INSTANTIATE_TEST_SUITE_P(AllSelectors, FaultSweep, ::testing::Range<size_t>(0, rows().size()), rowName);

// The same operations running out of memory instead (std::bad_alloc inside the host's
// operation, after it began): nothing unwinds into the module; the operation answers
// ErrOutOfMemory with its outputs poisoned, so the method ends as for any failure, with that
// code where it hands the failure's code on, and the host's checks find nothing.
class OutOfMemorySweep : public ::testing::TestWithParam<size_t> {};

TEST_P(OutOfMemorySweep, EveryOperationRunningOutOfMemoryAnswersItsCode) {
    const Row& row = rows()[GetParam()];
#if defined(_WIN32)
    if (row.selector >= 14 && row.selector <= 17) GTEST_SKIP() << row.method << " changes the real desktop";
#endif
    const std::vector<Step> steps = cleanRunSteps(row, false);
    ASSERT_FALSE(steps.empty()) << row.method;
    for (size_t k = 0; k < steps.size(); ++k) {
        const Step& step = steps[k];
        const std::string where = std::string(row.method) + ", k=" + std::to_string(k + 1) + ": " + step.op + " call " +
                                  std::to_string(step.nth) + " runs out of memory";
        SCOPED_TRACE(where);
        refhost::Host host;
        setUpMovie(host.world());
        refhost::ScriptObject& object = host.newObject();
        const std::vector<ScriptValue> args = row.args(host.world());
        host.world().trace().clear();
        host.world().faults().outOfMemoryOn(step.op, step.nth);
        const refhost::CallOutcome out = object.call(row.selector, args);
        const Result failed = expected(row, step);
        EXPECT_EQ(hex(out.code), hex(failed == kInjected ? pellumor::ErrOutOfMemory : failed)) << where;
        // Its trace entry answers the code (an operation that answers an address or a size
        // answers none, and null or 0).
        int seen = 0;
        for (const refhost::TraceEntry& e : host.world().trace().entries()) {
            if (e.op != step.op || ++seen != step.nth) continue;
            EXPECT_TRUE(e.answered) << where;
            if (e.hasCode) {
                EXPECT_EQ(hex(e.code), hex(pellumor::ErrOutOfMemory)) << where;
            }
        }
        EXPECT_EQ(seen >= step.nth, true) << where;
        EXPECT_TRUE(host.world().trace().open().empty()) << where;
        host.finish();
    }
}

INSTANTIATE_TEST_SUITE_P(AllSelectors, OutOfMemorySweep, ::testing::Range<size_t>(0, rows().size()), rowName);


// Registration, the script object's hooks and the entry points that reach the host. start()
// marks where the counted part begins, after whatever the subject needs first.
struct Lifecycle {
    const char* name;
    std::function<Result(refhost::Host&, const std::function<void()>& start)> act;
    Result clean;
    Expects expect;
};

const std::vector<Lifecycle>& lifecycles() {
    static const std::vector<Lifecycle> table = {
        // The interface object's allocation, then the host checks and the two entries.
        {"Register",
         [](refhost::Host& host, const std::function<void()>& start) {
             start();
             return host.registerModule();
         },
         pellumor::kOk,
         {{"HostAllocator.allocate", 1, pellumor::ErrOutOfMemory},
          {"HostCallback.queryService", 0, kPasses},
          {"HostAppInfo.getInfoString", 0, kPasses},
          {"HostCache.addRegistryEntry", 2, kPasses},
          {"HostAllocator.allocate", 2, pellumor::ErrOutOfMemory},
          {"HostRegistryEntry.put", 2, kPasses}}},
        // Any service missing fails the init hook; then the interface object's allocation.
        {"InitHook",
         [](refhost::Host& host, const std::function<void()>& start) {
             start();
             refhost::ScriptObject* object = nullptr;
             return host.tryNewObject(&object);
         },
         pellumor::kOk,
         {{"HostCallback.queryService", 0, pellumor::ErrServiceMissing},
          {"HostCallback.createInstance", 0, pellumor::ErrServiceMissing},
          {"HostAllocator.allocate", 0, pellumor::ErrOutOfMemory}}},
        // The destroy hook releases and asks nothing: no operation of it can fail.
        {"DestroyHook",
         [](refhost::Host& host, const std::function<void()>& start) {
             refhost::ScriptObject& object = host.newObject();
             start();
             host.drop(object);
             return pellumor::kOk;
         },
         pellumor::kOk,
         {}},
        {"DllGetClassInfo",
         [](refhost::Host& host, const std::function<void()>& start) {
             start();
             pellumor::ClassInfoRecord* records = nullptr;
             const Result r = host.library().getClassInfo(host.world().allocator().self(), &records);
             // The array is the host's from now on.
             if (records != nullptr) host.world().allocator().freeHostBlock(records);
             return r;
         },
         pellumor::kOk,
         {{"HostAllocator.allocate", 0, pellumor::ErrOutOfMemory}}},
        {"DllGetInterface",
         [](refhost::Host& host, const std::function<void()>& start) {
             refhost::Instance& instance = host.newInstance(pellumor::ids::ScriptClass, "bare");
             start();
             void* iface = nullptr;
             const Result r = host.library().getInterface(instance.storage(), &pellumor::ids::ScriptClass,
                                                          &pellumor::ids::ScriptInterface, &iface);
             if (r == pellumor::kOk) static_cast<pellumor::Unknown*>(iface)->release();
             instance.releaseHostReference();
             return r;
         },
         pellumor::kOk,
         {{"HostAllocator.allocate", 0, pellumor::ErrOutOfMemory}}},
        // The other three entry points reach no host operation: nothing of theirs can fail.
        {"DllGetClassForm",
         [](refhost::Host& host, const std::function<void()>& start) {
             start();
             uint32_t size = 0;
             pellumor::InitHook init = nullptr;
             pellumor::DestroyHook destroy = nullptr;
             return host.library().getClassForm(&pellumor::ids::ScriptClass, &size, &init, &destroy);
         },
         pellumor::kOk,
         {}},
        {"DllGetClassObject",
         [](refhost::Host& host, const std::function<void()>& start) {
             start();
             void* out = nullptr;
             return host.library().getClassObject(&pellumor::ids::ScriptClass, &pellumor::ids::ScriptInterface, &out);
         },
         pellumor::ErrNoSuchClass,
         {}},
        {"DllCanUnloadNow",
         [](refhost::Host& host, const std::function<void()>& start) {
             start();
             return host.library().canUnloadNow();
         },
         pellumor::kOk,
         {}},
    };
    return table;
}

class LifecycleSweep : public ::testing::TestWithParam<size_t> {};

TEST_P(LifecycleSweep, EveryFailingHostOperationEndsInItsCode) {
    const Lifecycle& subject = lifecycles()[GetParam()];
    std::vector<Step> steps;
    {
        refhost::Host host;
        const Result r = subject.act(host, [&] { host.world().trace().clear(); });
        EXPECT_EQ(hex(r), hex(subject.clean)) << subject.name << " without a fault";
        steps = failableSteps(host.world().trace());
    }
    for (size_t k = 0; k < steps.size(); ++k) {
        const Step& step = steps[k];
        const std::string where = std::string(subject.name) + ", k=" + std::to_string(k + 1) + ": " + step.op +
                                  " call " + std::to_string(step.nth) + " fails";
        SCOPED_TRACE(where);
        refhost::Host host;
        const Result r = subject.act(host, [&] { host.world().faults().failOn(step.op, step.nth, kInjected); });
        Result want = subject.clean;
        for (const Expect& e : subject.expect)
            if (step.op == e.op && (e.nth == 0 || e.nth == step.nth)) {
                want = e.code;
                break;
            }
        EXPECT_EQ(hex(r), hex(want)) << where;
        if (std::getenv("PELLUMOR_SWEEP_SHOW") != nullptr)
            std::printf("SHOW %s %s#%d -> %s\n", subject.name, step.op.c_str(), step.nth, hex(r).c_str());
        host.finish();
    }
}

std::string lifecycleName(const ::testing::TestParamInfo<size_t>& info) { return lifecycles()[info.param].name; }

INSTANTIATE_TEST_SUITE_P(Module, LifecycleSweep, ::testing::Range<size_t>(0, lifecycles().size()), lifecycleName);

// The same operations running out of memory: the code they hand on is ErrOutOfMemory, every
// other failure ends as it does for any code, and the host's checks find nothing.
class LifecycleOutOfMemorySweep : public ::testing::TestWithParam<size_t> {};

TEST_P(LifecycleOutOfMemorySweep, EveryOperationRunningOutOfMemoryEndsInItsCode) {
    const Lifecycle& subject = lifecycles()[GetParam()];
    std::vector<Step> steps;
    {
        refhost::Host host;
        subject.act(host, [&] { host.world().trace().clear(); });
        steps = failableSteps(host.world().trace());
    }
    for (size_t k = 0; k < steps.size(); ++k) {
        const Step& step = steps[k];
        const std::string where = std::string(subject.name) + ", k=" + std::to_string(k + 1) + ": " + step.op +
                                  " call " + std::to_string(step.nth) + " runs out of memory";
        SCOPED_TRACE(where);
        refhost::Host host;
        const Result r = subject.act(host, [&] { host.world().faults().outOfMemoryOn(step.op, step.nth); });
        Result want = subject.clean;
        for (const Expect& e : subject.expect)
            if (step.op == e.op && (e.nth == 0 || e.nth == step.nth)) {
                want = e.code == kInjected ? pellumor::ErrOutOfMemory : e.code;
                break;
            }
        EXPECT_EQ(hex(r), hex(want)) << where;
        host.finish();
    }
}

INSTANTIATE_TEST_SUITE_P(Module, LifecycleOutOfMemorySweep, ::testing::Range<size_t>(0, lifecycles().size()),
                         lifecycleName);

}  // namespace
