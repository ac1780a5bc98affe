// Drives Call through the reference host with calls read from the input: any selector,
// any argument count, argument values of every kind the host makes, several calls on one
// object, calls nested in script handlers, and host operations failing at chosen points.
// After every input the host lets go of everything and runs its checks; any finding ends
// the run as a crash, so that the fuzzer keeps the input.
//
// Bounds, so that no input runs for long: at most 8 calls an input, nested calls at most 2
// deep and 8 in all; at most 8 arguments (the count from -1 up), lists of at most 6 items and
// property lists of at most 6 pairs, nested at most 3 deep, texts of at most 300 characters. A list whose first two items are integers is a
// [first, last] range to a cast's selection, and every one the fuzzer makes spans at most
// 300 indices (or runs backwards), so a selection expands to at most 6 x 301 indices;
// makeLoop's frame count is taken modulo 200. Lone integers may be anything, the extremes
// included.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "refhost/host.h"
#include "refhost/core/poison.h"
#include "refhost/core/problems.h"

namespace {

using pellumor::ScriptValue;

// Every host operation the module may call, for injected faults. A release that fails still
// gives the value, media or handle back: the module can do no more than ask.
const char* const kOperations[] = {
    "HostAllocator.allocate", "HostAppInfo.getInfoString", "HostAppWindow.getAppInstanceAndWindow",
    "HostCallback.createInstance", "HostCallback.queryService", "HostCast.createMember", "HostCast.deleteMember",
    "HostCast.duplicateMember", "HostCast.firstUsedIndex", "HostCast.getMember", "HostCast.getProp",
    "HostCast.indexInMovie", "HostCast.indexOfName", "HostCast.nextUsedIndex", "HostCast.setProp",
    "HostColors.indexFromRgb", "HostColors.rgbFromIndex", "HostFile.createFile", "HostFile.exists",
    "HostFile.getStream", "HostFile.setFileName", "HostFile.setPathSpec",
    "HostHandles.disposeHandle", "HostHandles.handleSize", "HostHandles.lockHandle", "HostHandles.newHandle", "HostHandles.unlockHandle",
    "HostLists.append", "HostLists.count", "HostLists.getAt", "HostLists.newList", "HostMember.getProp",
    "HostMember.setProp", "HostMember.getMedia", "HostMember.setMedia", "HostMember.getScore",
    "HostMovie.addExternalCast", "HostMovie.callHandler", "HostMovie.frameFromLabel", "HostMovie.getCast",
    "HostMovie.getCastByName", "HostMovie.getCastCount", "HostMovie.getProp", "HostMovie.getScore",
    "HostMovie.getStageWindow", "HostMovie.labelFromFrame", "HostMovie.sendSpriteMessage",
    "HostMovie.setFrameLabel", "HostMovie.setProp", "HostMovie.getScoreMedia", "HostMovie.setScoreMedia",
    "HostMedia.memberRefToValue", "HostMedia.newMediaInfo", "HostMedia.releaseMedia", "HostPathSpec.setUrl",
    "HostPlayer.callHandler", "HostPlayer.getActiveMovie", "HostPlayer.getProp", "HostPlayer.memberTypeCount",
    "HostPlayer.memberTypeDisplayName", "HostPlayer.memberTypeSymbol", "HostPlayer.resolveFileName",
    "HostPlayer.setProp", "HostScore.beginUpdate", "HostScore.endUpdate", "HostScore.getSprite",
    "HostScore.setCurrentFrame", "HostScore.updateFrame", "HostScore.openScore", "HostScore.closeScore",
    "HostSprite.getProp", "HostSprite.setProp", "HostStageWindow.getWindowInfo", "HostStream.getEnd",
    "HostStream.getPosition", "HostStream.open", "HostStream.read", "HostStream.write",
    "HostValues.fromInteger", "HostValues.fromPoint", "HostValues.fromRect", "HostValues.fromString",
    "HostValues.releaseValue", "HostValues.symbolFromString", "HostValues.symbolToString",
    "HostValues.toInteger", "HostValues.toString", "HostValues.toSymbol", "HostValues.typeOf",
};
constexpr int kOperationCount = static_cast<int>(sizeof kOperations / sizeof kOperations[0]);

// Names the host knows: properties, member types, handlers, labels, casts and members.
const char* const kNames[] = {
    "name", "frame", "lastFrame", "movieName", "stageColor", "selection", "preloadMode", "fileName",
    "type", "comments", "member", "loc", "forecolor", "backcolor", "ink", "blend", "floatPrecision",
    "exitLock", "colorDepth", "itemDelimiter", "productVersion", "bitmap", "filmLoop", "field", "text",
    "script", "sound", "nested", "put", "do", "Internal", "Second", "start", "a", "b", "go movie \"other\"",
    "NAME", "", "missing",
};
constexpr int kNameCount = static_cast<int>(sizeof kNames / sizeof kNames[0]);

constexpr int kMaxCalls = 8;
constexpr int kMaxNested = 8;
constexpr int kMaxDepth = 2;
constexpr int kMaxArguments = 8;
constexpr int kMaxListItems = 6;
constexpr int kMaxListDepth = 3;
constexpr int kMaxText = 300;
constexpr int32_t kMaxRangeSpan = 300;
constexpr int32_t kMakeLoopSelector = 28;
constexpr int32_t kMaxLoopFrames = 200;

// The world of the input that runs now, for the trace of a finding.
refhost::World* running = nullptr;
// Calls made, nested ones included, for the seeded driver's figures.
uint64_t callsMade = 0;

// Reads the input from the front; past its end every read gives 0.
class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    // Never the host's poison integer, which a script cannot make.
    int32_t integer() {
        uint32_t n = 0;
        for (int i = 0; i < 4; ++i) n = n << 8 | byte();
        const auto v = static_cast<int32_t>(n);
        return refhost::isPoison(v) ? v + 1 : v;
    }
    bool done() const { return at_ >= size_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

class Driver {
public:
    Driver(const uint8_t* data, size_t size) : in_(data, size) {}

    void run() {
        refhost::World& world = host_.world();
        running = &world;
        // Kept only to be shown with a finding.
        world.trace().keepEntries(std::getenv("PELLUMOR_FUZZ_TRACE") != nullptr);
        setUpMovie(world);
        object_ = &host_.newObject();
        const auto nested = [this](refhost::HandlerCall&) {
            if (depth_ < kMaxDepth && nestedCalls_ < kMaxNested) {
                ++nestedCalls_;
                oneCall();
            }
            return pellumor::kVoidValue;
        };
        world.player().handlers.bind("nested", nested);
        world.movie().handlers.bind("nested", nested);
        world.movie().spriteHandlers[1].bind("nested", nested);
        const int calls = 1 + in_.byte() % kMaxCalls;
        for (int i = 0; i < calls && !in_.done(); ++i) oneCall();
        host_.finish();
        running = nullptr;
    }

private:
    // A little of everything: members at sparse indices, a second cast, labels, frames.
    static void setUpMovie(refhost::World& world) {
        refhost::Movie& movie = world.movie();
        refhost::Cast& internal = movie.cast(1);
        internal.addMember(1, "bitmap", "a");
        internal.addMember(2, "field", "b");
        internal.addMember(7, "filmLoop");
        refhost::Cast& second = movie.addCast("Second");
        second.addMember(3, "text", "a");
        movie.score.addFrames(4);
        movie.score.frame(2).label = "start";
        world.player().addMovie("other");
    }

    void oneCall() {
        ++depth_;
        const int32_t selector = selectorOf(in_.byte());
        const int count = in_.byte() % (kMaxArguments + 1);
        std::vector<ScriptValue> args;
        for (int k = 1; k < count; ++k) {
            ScriptValue v = value(0);
            // makeLoop's frame count, bounded.
            if (selector == kMakeLoopSelector && k == 4) v = host_.world().integer(in_.integer() % kMaxLoopFrames);
            args.push_back(v);
        }
        injectFault();
        // Mostly the count of the arguments given; else a shorter array, down to none or a
        // negative count: the array ends where the count ends.
        const uint8_t shorten = in_.byte();
        int32_t argCount = static_cast<int32_t>(args.size()) + 1;
        if ((shorten & 1) != 0) argCount = static_cast<int32_t>(shorten >> 1) % (argCount + 2) - 1;
        ++callsMade;
        object_->callWithCount(selector, args, argCount);
        host_.world().faults().clearAll();
        --depth_;
    }

    static int32_t selectorOf(uint8_t b) {
        switch (b) {
            case 255: return std::numeric_limits<int32_t>::min();
            case 254: return std::numeric_limits<int32_t>::max();
            case 253: return -1;
            default: return b % 51;  // 0 and 49, 50 lie outside
        }
    }

    void injectFault() {
        const uint8_t b = in_.byte();
        if (b < 192) return;  // most calls run without a fault
        const char* op = kOperations[in_.byte() % kOperationCount];
        const int nth = 1 + in_.byte() % 4;
        host_.world().faults().failOn(op, nth);
    }

    ScriptValue value(int depth) {
        refhost::World& world = host_.world();
        madeInteger_ = false;
        switch (in_.byte() % 15) {
            case 0: return pellumor::kVoidValue;
            case 1: return integer(static_cast<int32_t>(in_.byte() % 12) - 2);
            case 2: return integer(extreme(in_.byte()));
            case 3: return integer(in_.integer());
            case 4: return world.string(kNames[in_.byte() % kNameCount]);
            case 5: return world.symbolValue(kNames[in_.byte() % kNameCount]);
            case 6: return world.string(text());
            case 7: return notInteger(list(depth));
            case 8: return notInteger(range());
            case 9: return world.point(in_.integer(), in_.integer());
            case 10: return world.rect(in_.integer(), in_.integer(), in_.integer(), in_.integer());
            case 11: return world.memberRef(static_cast<int32_t>(in_.byte() % 4), static_cast<int32_t>(in_.byte() % 9));
            case 13: return floating();
            case 14: return notInteger(propList(depth));
            default: return world.objectValue("fuzz");
        }
    }

    // Whole and fractional floats, which no integer conversion takes, and the odd ones.
    ScriptValue floating() {
        const double values[] = {0.0, -0.0, 1.0, 2.5, -7.25, 1e300, std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::quiet_NaN()};
        return host_.world().floatValue(values[in_.byte() % 8] + in_.integer());
    }

    // Keys of any kind, as a property list may have them.
    ScriptValue propList(int depth) {
        const int n = in_.byte() % (kMaxListItems + 1);
        std::vector<std::pair<ScriptValue, ScriptValue>> pairs;
        for (int i = 0; i < n && depth + 1 < kMaxListDepth; ++i) {
            const ScriptValue key = value(depth + 1);
            pairs.emplace_back(key, value(depth + 1));
        }
        return host_.world().propList(pairs);
    }

    // A list made of integers is not one itself.
    ScriptValue notInteger(ScriptValue v) {
        madeInteger_ = false;
        return v;
    }

    ScriptValue integer(int32_t n) {
        madeInteger_ = true;
        lastInteger_ = n;
        return host_.world().integer(n);
    }

    static int32_t extreme(uint8_t b) {
        const int32_t values[] = {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
                                  std::numeric_limits<int32_t>::min() + 1, std::numeric_limits<int32_t>::max() - 1,
                                  -1, 65536, 1000000, 0x40000000};
        return values[b % 8];
    }

    // Empty, long, and odd texts: control characters, quotes, bytes above 0x7F.
    std::string text() {
        const int length = (in_.byte() * 3 + in_.byte()) % (kMaxText + 1);
        const uint8_t fill = in_.byte();
        std::string t;
        for (int i = 0; i < length; ++i) {
            const uint8_t b = (i < 16) ? in_.byte() : static_cast<uint8_t>(fill + i);
            // No zero inside, and no first byte that marks the host's poisoned texts.
            const bool poisonMark = i == 0 && static_cast<char>(b) == refhost::kPoisonTextMark;
            t.push_back(static_cast<char>(b == 0 || poisonMark ? 'x' : b));
        }
        return t;
    }

    // Any list whose first two items are integers is a range to a selection, whatever else
    // it holds: its second item is kept within the span of the first.
    ScriptValue list(int depth) {
        const int n = in_.byte() % (kMaxListItems + 1);
        std::vector<ScriptValue> items;
        bool firstIsInteger = false;
        int32_t first = 0;
        for (int i = 0; i < n; ++i) {
            items.push_back(depth + 1 < kMaxListDepth ? value(depth + 1) : pellumor::kVoidValue);
            if (i == 0) {
                firstIsInteger = madeInteger_;
                first = lastInteger_;
            } else if (i == 1 && firstIsInteger && madeInteger_) {
                items[1] = host_.world().integer(bounded(first, lastInteger_));
            }
        }
        return host_.world().list(items);
    }

    static int32_t bounded(int32_t first, int32_t last) {
        const int64_t span = static_cast<int64_t>(last) - first;
        if (span <= kMaxRangeSpan) return last;  // within the span, or backwards
        return static_cast<int32_t>(static_cast<int64_t>(first) + span % (kMaxRangeSpan + 1));
    }

    ScriptValue range() {
        refhost::World& world = host_.world();
        const int32_t first = (in_.byte() & 1) != 0 ? extreme(in_.byte()) : static_cast<int32_t>(in_.byte() % 40) - 4;
        const int32_t span = static_cast<int32_t>(in_.byte() * 2 % (kMaxRangeSpan + 1)) - 8;  // some run backwards
        const int64_t last = static_cast<int64_t>(first) + span;
        const int32_t clamped = last > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                : last < std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::min()
                                                                              : static_cast<int32_t>(last);
        return world.list({world.integer(first), world.integer(clamped)});
    }

    Input in_;
    refhost::Host host_;
    refhost::ScriptObject* object_ = nullptr;
    int depth_ = 0;
    int nestedCalls_ = 0;
    // Whether the last value() made an integer, and which.
    bool madeInteger_ = false;
    int32_t lastInteger_ = 0;
};

// Any finding is a crash: the fuzzer keeps the input that caused it. With PELLUMOR_FUZZ_TRACE
// set, the operations the input made come first.
void abortOnProblem(const std::string& problem) {
    if (running != nullptr && std::getenv("PELLUMOR_FUZZ_TRACE") != nullptr)
        for (const std::string& line : running->trace().lines()) std::fprintf(stderr, "  %s\n", line.c_str());
    std::fprintf(stderr, "reference host: %s\n", problem.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    refhost::setProblemSink(abortOnProblem);
    return 0;
}

uint64_t fuzzCallsMade() { return callsMade; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Driver(data, size).run();
    return 0;
}
