// A host for benchmarks: it answers every operation the measured paths make as cheaply as a
// host can, and counts the operations. No trace, no poison, no ledger of references: the
// figure it gives is the module's cost. A list of operation names is kept only while
// recordOrder is set, to show that the module and a baseline make the same calls in the
// same order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/host.h"
#include "platform/virtual_desktop/binding.h"

namespace bench {

using pellumor::Guid;
using pellumor::Handle;
using pellumor::MediaInfo;
using pellumor::Result;
using pellumor::ScriptValue;
using pellumor::Symbol;

// Script values of the lean host: word 0 the kind, word 1 the payload.
enum Kind : uint32_t { kVoid = 0, kInteger, kSymbol, kString, kList, kRect, kPoint };

struct Counter {
    uint64_t ops = 0;
    bool recordOrder = false;
    // Holds the pointers given to note, not copies, so the names must outlive it; string literals
    // do. Compare two runs by text, as equal literals need not share an address. The list is not
    // cleared here: a caller clears it before each run to be compared.
    std::vector<const char*> order;
    void note(const char* op) {
        ++ops;
        // againstFloor turns recordOrder off before timing, so a timed operation costs an
        // increment and a branch, with no vector growth.
        if (recordOrder) order.push_back(op);
    }
};

// The three operations every host object shares: counted, no references kept.
#define LEAN_UNKNOWN                                                                                        \
    Result PELLUMOR_CALL query(const Guid*, void** out) override {                                          \
        counter->note("query");                                                                              \
        *out = nullptr;                                                                                      \
        return pellumor::ErrServiceMissing;                                                                  \
    }                                                                                                        \
    int32_t PELLUMOR_CALL addRef() override {                                                                \
        counter->note("addRef");                                                                             \
        return 2;                                                                                            \
    }                                                                                                        \
    int32_t PELLUMOR_CALL release() override {                                                               \
        counter->note("release");                                                                            \
        return 1;                                                                                            \
    }                                                                                                        \
    Counter* counter = nullptr

// The refusal for a wrong kind, an index out of range, or an operation this host does not carry
// out. A service or class it lacks gives ErrServiceMissing instead.
constexpr Result kNotHere = static_cast<Result>(0x8004B001u);

// LeanValues, LeanLists and LeanCallback point back at the host that contains them, so their
// methods that use it are defined where LeanHost is complete.
class LeanHost;

struct LeanValues final : pellumor::HostValues {
    // The macro adds query, addRef, release and the counter pointer, which stays null until the
    // LeanHost constructor sets it; an operation before that would write through null. addRef and
    // release give fixed numbers, so a count of 0 never comes and a release destroys nothing.
    LEAN_UNKNOWN;
    LeanHost* host = nullptr;
    Result PELLUMOR_CALL symbolFromString(const char* text, Symbol* out) override;
    // A symbol keeps a first byte and a length, from which the text cannot be rebuilt, so this
    // refuses and leaves the buffer as it was.
    Result PELLUMOR_CALL symbolToString(Symbol, char*, int32_t) override { return counter->note("symbolToString"), kNotHere; }
    Result PELLUMOR_CALL typeOf(const ScriptValue* value, int32_t* type) override;
    Result PELLUMOR_CALL releaseValue(ScriptValue* value) override;
    Result PELLUMOR_CALL toInteger(const ScriptValue* value, int32_t* out) override;
    Result PELLUMOR_CALL toSymbol(const ScriptValue* value, Symbol* out) override;
    Result PELLUMOR_CALL toString(const ScriptValue* value, char* buffer, int32_t maxLength) override;
    Result PELLUMOR_CALL fromInteger(int32_t number, ScriptValue* out) override;
    Result PELLUMOR_CALL fromString(const char* text, ScriptValue* out) override;
    Result PELLUMOR_CALL fromPoint(const pellumor::HostPoint*, ScriptValue* out) override;
    Result PELLUMOR_CALL fromRect(const pellumor::HostRect*, ScriptValue* out) override;
};

// append and getAt index listStore straight from the payload without a look at the kind, so they
// must be given a list value of this host. count does check, and gives 0 for other kinds.
struct LeanLists final : pellumor::HostLists {
    LEAN_UNKNOWN;
    LeanHost* host = nullptr;
    Result PELLUMOR_CALL newList(ScriptValue* out) override;
    Result PELLUMOR_CALL append(ScriptValue* list, const ScriptValue* value) override;
    int32_t PELLUMOR_CALL count(const ScriptValue* list) override;
    Result PELLUMOR_CALL getAt(const ScriptValue* list, int32_t position, ScriptValue* out) override;
};

struct LeanAllocator final : pellumor::HostAllocator {
    LEAN_UNKNOWN;
    // Blocks allocated and not yet freed; back at its starting value when a call has returned what
    // it took.
    int64_t live = 0;
    void* PELLUMOR_CALL allocate(uint32_t size) override;
    Result PELLUMOR_CALL free(void* block) override;
};

// A handle's bytes.
struct LeanBlock {
    // Its size is the handle's size, set by newHandle. A locked pointer is good while the bytes
    // are not resized and the block is not disposed of.
    std::vector<uint8_t> bytes;
};

struct LeanHandles;
struct LeanScore;

// One member for every index: its composite media is a handle it owns; a get lends it
// (nothing is copied), a set takes the record's handle over. Its score is the filmloop's.
struct LeanMember final : pellumor::HostMember {
    LEAN_UNKNOWN;
    LeanHandles* handles = nullptr;
    // Null means no media, and getMedia then refuses. A block put here directly must come from
    // new, since setMedia or the LeanHost destructor deletes it.
    LeanBlock* composite = nullptr;
    LeanScore* loopScore = nullptr;
    Result PELLUMOR_CALL getProp(Symbol, ScriptValue* out) override;
    // Accepted but not stored: getProp goes on answering 1, so each iteration meets the same
    // member.
    Result PELLUMOR_CALL setProp(Symbol, const ScriptValue*) override { return counter->note("HostMember.setProp"), pellumor::kOk; }
    Result PELLUMOR_CALL getMedia(MediaInfo* media) override;
    Result PELLUMOR_CALL setMedia(MediaInfo* media) override;
    Result PELLUMOR_CALL getScore(pellumor::HostScore** out) override;
};

// A cast whose members stand at 1 to memberCount; its selection is the list value given.
struct LeanCast final : pellumor::HostCast {
    LEAN_UNKNOWN;
    LeanMember* member = nullptr;
    // Sets the upper bound for getMember and the end of the index walk. createMember and
    // deleteMember leave it alone, so the cast does not grow or shrink over a run.
    int32_t memberCount = 2;
    // Void until it is given a list. Make that list with forModule false, or the first
    // releaseValue on it would empty it and recycle its id.
    ScriptValue selection = {{kVoid, 0}};
    Result PELLUMOR_CALL getProp(Symbol, ScriptValue* out) override;
    Result PELLUMOR_CALL setProp(Symbol, const ScriptValue*) override { return counter->note("HostCast.setProp"), pellumor::kOk; }
    Result PELLUMOR_CALL indexInMovie(pellumor::HostMovie*, int32_t* index) override;
    Result PELLUMOR_CALL firstUsedIndex(int32_t* index) override;
    Result PELLUMOR_CALL nextUsedIndex(int32_t index, int32_t* next) override;
    Result PELLUMOR_CALL indexOfName(const char*, int32_t* index) override;
    Result PELLUMOR_CALL getMember(int32_t index, pellumor::HostMember** out) override;
    Result PELLUMOR_CALL createMember(int32_t, Symbol) override { return counter->note("HostCast.createMember"), pellumor::kOk; }
    Result PELLUMOR_CALL deleteMember(int32_t) override { return counter->note("HostCast.deleteMember"), pellumor::kOk; }
    Result PELLUMOR_CALL duplicateMember(int32_t, pellumor::HostCast*, int32_t) override {
        return counter->note("HostCast.duplicateMember"), kNotHere;
    }
};

// Stands for the sprite at any number. It holds no state, so writes are accepted and reads still
// give 0.
struct LeanSprite final : pellumor::HostSprite {
    LEAN_UNKNOWN;
    Result PELLUMOR_CALL getProp(Symbol, ScriptValue* out) override {
        counter->note("HostSprite.getProp");
        *out = ScriptValue{{kInteger, 0}};
        return pellumor::kOk;
    }
    Result PELLUMOR_CALL setProp(Symbol, const ScriptValue*) override { return counter->note("HostSprite.setProp"), pellumor::kOk; }
};

// A score; frames counts the updateFrame calls, as a filmloop written frame by frame grows.
struct LeanScore final : pellumor::HostScore {
    LEAN_UNKNOWN;
    LeanSprite* sprite = nullptr;
    // Runs over the life of the score: beginUpdate and endUpdate do not reset it, so take the
    // difference for the frames of one loop.
    int64_t frames = 0;
    Result PELLUMOR_CALL setCurrentFrame(int32_t) override { return counter->note("HostScore.setCurrentFrame"), pellumor::kOk; }
    Result PELLUMOR_CALL getSprite(int32_t, pellumor::HostSprite** out) override {
        counter->note("HostScore.getSprite");
        *out = sprite;
        return pellumor::kOk;
    }
    Result PELLUMOR_CALL beginUpdate() override { return counter->note("HostScore.beginUpdate"), pellumor::kOk; }
    Result PELLUMOR_CALL updateFrame() override { return counter->note("HostScore.updateFrame"), ++frames, pellumor::kOk; }
    Result PELLUMOR_CALL endUpdate() override { return counter->note("HostScore.endUpdate"), pellumor::kOk; }
    Result PELLUMOR_CALL openScore() override { return counter->note("HostScore.openScore"), pellumor::kOk; }
    Result PELLUMOR_CALL closeScore() override { return counter->note("HostScore.closeScore"), pellumor::kOk; }
};

struct LeanStageWindow final : pellumor::HostStageWindow {
    LEAN_UNKNOWN;
    Result PELLUMOR_CALL getWindowInfo(pellumor::WindowInfo* out) override;
};

struct LeanMovie final : pellumor::HostMovie {
    LEAN_UNKNOWN;
    // These three point at parts of the same LeanHost, which owns them; a release by the module
    // does not end them.
    LeanScore* score = nullptr;
    LeanCast* cast = nullptr;
    LeanStageWindow* stage = nullptr;
    Result PELLUMOR_CALL getProp(Symbol, ScriptValue* out) override;
    Result PELLUMOR_CALL setProp(Symbol, const ScriptValue*) override { return counter->note("HostMovie.setProp"), pellumor::kOk; }
    Result PELLUMOR_CALL callHandler(Symbol, int32_t, ScriptValue*, ScriptValue*) override {
        return counter->note("HostMovie.callHandler"), kNotHere;
    }
    Result PELLUMOR_CALL getScore(pellumor::HostScore** out) override;
    Result PELLUMOR_CALL getScoreMedia(MediaInfo*) override { return counter->note("HostMovie.getScoreMedia"), kNotHere; }
    Result PELLUMOR_CALL setScoreMedia(MediaInfo*) override { return counter->note("HostMovie.setScoreMedia"), kNotHere; }
    Result PELLUMOR_CALL getCastCount(int32_t* out) override;
    Result PELLUMOR_CALL getCast(int32_t index, pellumor::HostCast** out) override;
    Result PELLUMOR_CALL getCastByName(const char* name, pellumor::HostCast** out) override;
    Result PELLUMOR_CALL addExternalCast(const char*, const char*, int32_t*) override {
        return counter->note("HostMovie.addExternalCast"), kNotHere;
    }
    Result PELLUMOR_CALL frameFromLabel(const char*, int32_t*) override { return counter->note("HostMovie.frameFromLabel"), kNotHere; }
    Result PELLUMOR_CALL labelFromFrame(int32_t, char*, int32_t) override { return counter->note("HostMovie.labelFromFrame"), kNotHere; }
    Result PELLUMOR_CALL setFrameLabel(int32_t, const char*) override { return counter->note("HostMovie.setFrameLabel"), kNotHere; }
    Result PELLUMOR_CALL sendSpriteMessage(int32_t, Symbol, int32_t, ScriptValue*, ScriptValue*, int32_t*) override {
        return counter->note("HostMovie.sendSpriteMessage"), kNotHere;
    }
    Result PELLUMOR_CALL getStageWindow(pellumor::HostStageWindow** out) override;
};

struct LeanPlayer final : pellumor::HostPlayer {
    LEAN_UNKNOWN;
    // The start of the floor paths: getActiveMovie hands this out, and the score, cast and stage
    // window are reached from it.
    LeanMovie* movie = nullptr;
    Result PELLUMOR_CALL getProp(Symbol, ScriptValue*) override { return counter->note("HostPlayer.getProp"), kNotHere; }
    Result PELLUMOR_CALL setProp(Symbol, const ScriptValue*) override { return counter->note("HostPlayer.setProp"), kNotHere; }
    Result PELLUMOR_CALL callHandler(Symbol, int32_t, ScriptValue*, ScriptValue*) override {
        return counter->note("HostPlayer.callHandler"), kNotHere;
    }
    Result PELLUMOR_CALL getActiveMovie(pellumor::HostMovie** out) override;
    Result PELLUMOR_CALL resolveFileName(const char*, char*, int32_t) override { return counter->note("HostPlayer.resolveFileName"), kNotHere; }
    Result PELLUMOR_CALL memberTypeCount(int32_t*) override { return counter->note("HostPlayer.memberTypeCount"), kNotHere; }
    Result PELLUMOR_CALL memberTypeSymbol(int32_t, Symbol*) override { return counter->note("HostPlayer.memberTypeSymbol"), kNotHere; }
    Result PELLUMOR_CALL memberTypeDisplayName(Symbol, char*, int32_t) override {
        return counter->note("HostPlayer.memberTypeDisplayName"), kNotHere;
    }
};

// Handles are blocks of bytes; live counts those not yet disposed of or taken by a member.
struct LeanHandles final : pellumor::HostHandles {
    LEAN_UNKNOWN;
    // newHandle raises it; disposeHandle lowers it, and so does a setMedia that takes a new block.
    // Making and setting one handle, then a second, goes 1, 0, 1, 0: the block replaced is deleted
    // without another decrement.
    int64_t live = 0;
    Handle PELLUMOR_CALL newHandle(uint32_t size) override;
    // Handles are cast back to LeanBlock unchecked, so one from another source must not be passed
    // to these operations.
    uint32_t PELLUMOR_CALL handleSize(Handle handle) override;
    void* PELLUMOR_CALL lockHandle(Handle handle) override;
    Result PELLUMOR_CALL unlockHandle(Handle) override { return counter->note("HostHandles.unlockHandle"), pellumor::kOk; }
    Result PELLUMOR_CALL disposeHandle(Handle handle) override;
};

// The services a script object's init hook asks for that the measured paths never call.
struct LeanAppInfo final : pellumor::HostAppInfo {
    LEAN_UNKNOWN;
    Result PELLUMOR_CALL getInfoString(int32_t index, char* buffer, int32_t maxLength) override;
};
struct LeanColors final : pellumor::HostColors {
    LEAN_UNKNOWN;
    Result PELLUMOR_CALL indexFromRgb(const pellumor::ColorRgb*, int32_t*) override { return counter->note("HostColors.indexFromRgb"), kNotHere; }
    Result PELLUMOR_CALL rgbFromIndex(int32_t, pellumor::ColorRgb*) override { return counter->note("HostColors.rgbFromIndex"), kNotHere; }
};
struct LeanAppWindow final : pellumor::HostAppWindow {
    LEAN_UNKNOWN;
    Result PELLUMOR_CALL getAppInstanceAndWindow(int32_t*, int32_t*) override {
        return counter->note("HostAppWindow.getAppInstanceAndWindow"), kNotHere;
    }
};
struct LeanMedia final : pellumor::HostMedia {
    LEAN_UNKNOWN;
    // The reference is not read: any member comes back as the integer 1.
    Result PELLUMOR_CALL memberRefToValue(const pellumor::MemberRef*, ScriptValue* out) override {
        counter->note("HostMedia.memberRefToValue");
        *out = ScriptValue{{kInteger, 1}};
        return pellumor::kOk;
    }
    // The record carries the data pointer itself, with no copy and no change of owner. A handle
    // made by newHandle and passed here is still the caller's until setMedia takes it.
    Result PELLUMOR_CALL newMediaInfo(Symbol label, Symbol format, void* data, int32_t a, int32_t b,
                                      MediaInfo* out) override {
        counter->note("HostMedia.newMediaInfo");
        *out = MediaInfo{label, format, data, a, b, 1};
        return pellumor::kOk;
    }
    // A get lends the member's own handle, so giving it back frees nothing.
    Result PELLUMOR_CALL releaseMedia(MediaInfo*) override { return counter->note("HostMedia.releaseMedia"), pellumor::kOk; }
};
struct LeanFile final : pellumor::HostFile {
    LEAN_UNKNOWN;
    Result PELLUMOR_CALL setFileName(const char*) override { return counter->note("HostFile.setFileName"), kNotHere; }
    Result PELLUMOR_CALL getStream(uint32_t, pellumor::HostStream**) override { return counter->note("HostFile.getStream"), kNotHere; }
    // Returns a plain number, not a Result: 0 says the file does not exist, which agrees with
    // getStream and createFile refusing.
    int32_t PELLUMOR_CALL exists() override { return counter->note("HostFile.exists"), 0; }
    Result PELLUMOR_CALL createFile() override { return counter->note("HostFile.createFile"), kNotHere; }
    Result PELLUMOR_CALL setPathSpec(pellumor::HostPathSpec*) override { return counter->note("HostFile.setPathSpec"), kNotHere; }
};

struct LeanRegistryEntry final : pellumor::HostRegistryEntry {
    LEAN_UNKNOWN;
    // The data is accepted and dropped, so what was registered cannot be read back from here.
    Result PELLUMOR_CALL put(int32_t, const void*, uint32_t, const char*) override {
        return counter->note("HostRegistryEntry.put"), pellumor::kOk;
    }
};
struct LeanCache final : pellumor::HostCache {
    LEAN_UNKNOWN;
    LeanRegistryEntry* entry = nullptr;
    Result PELLUMOR_CALL addRegistryEntry(void*, const Guid*, const Guid*, pellumor::HostRegistryEntry** out) override {
        counter->note("HostCache.addRegistryEntry");
        *out = entry;
        return pellumor::kOk;
    }
};

struct LeanCallback final : pellumor::HostCallback {
    LEAN_UNKNOWN;
    // queryService and createInstance hand out addresses of this host's parts, so a pointer the
    // module keeps is good only while the host lives.
    LeanHost* host = nullptr;
    Result PELLUMOR_CALL queryService(const Guid* iid, void** out) override;
    Result PELLUMOR_CALL createInstance(const Guid* classId, const Guid* iid, void** out) override;
};

// An instance the host made: its header, then the class's own storage.
struct LeanInstance final : pellumor::Unknown {
    // LeanHost contains no instance, so its constructor cannot set this counter: whoever makes the
    // instance must do so before the first call on it.
    LEAN_UNKNOWN;
};

// Owns the parts by value and joins them with plain pointers in its constructor. It must outlive
// the module objects that hold its services, as againstFloor ensures by declaring the object after
// the host.
class LeanHost {
public:
    LeanHost();
    ~LeanHost();
    // A copy's parts would still point at the first host's counter and tables, and both hosts
    // would delete the same composite.
    LeanHost(const LeanHost&) = delete;
    LeanHost& operator=(const LeanHost&) = delete;

    // Shared by the parts and by the desktop binding; read ops before and after a call for the
    // number of operations it made.
    Counter counter;
    LeanAllocator allocator;
    LeanCallback callback;
    LeanValues values;
    LeanLists lists;
    LeanHandles handles;
    LeanAppInfo appInfo;
    LeanColors colors;
    LeanAppWindow appWindow;
    LeanMedia media;
    LeanFile file;
    LeanPlayer player;
    LeanMovie movie;
    LeanScore score;
    LeanCast cast;
    LeanMember member;
    // Apart from score, so that a filmloop's frames are counted by themselves; the two share one
    // sprite.
    LeanScore loopScore;
    LeanSprite sprite;
    LeanStageWindow stage;
    LeanCache cache;
    LeanRegistryEntry entry;

    // Strings the host made (arguments, fromString), by payload.
    std::vector<std::string> strings;
    ScriptValue string(const std::string& text);
    // Static, since the number itself is the payload and no table is needed. -1 is held as
    // 0xFFFFFFFF, and toInteger casts it back.
    static ScriptValue integer(int32_t n) { return ScriptValue{{kInteger, static_cast<uint32_t>(n)}}; }
    // Lists by payload. The host's own (a cast's selection and its ranges) stay; lists made
    // for the module (newList) go back to the free list when released.
    std::vector<std::vector<ScriptValue>> listStore;
    // Runs in step with listStore: one id indexes both, and a reused id keeps its mark because the
    // free list holds module lists alone.
    std::vector<bool> madeForModule;
    std::vector<uint32_t> freeLists;
    ScriptValue list(const std::vector<ScriptValue>& items, bool forModule = false);
    void releaseList(const ScriptValue& v);

    // The desktop's window rectangle, counted like a host operation.
    pellumor::platform::DesktopBinding desktop{};
};

}  // namespace bench
