/*
 * Answers the host operations that the benchmarks make, from fixed data or from tables kept in
 * LeanHost. Each operation first notes its name on the one Counter that the host's parts share, so
 * calls on different objects fall into a single sequence. Lookups run from the callback to the
 * player, then to the movie, and from there to its score, cast and stage window, through pointers
 * that the LeanHost constructor sets. A string or list value carries an index into the host's
 * tables, so it has meaning only with the host that made it.
 */
#include "bench/lean_host.h"

#include <cstdlib>
#include <cstring>

#include "host/identifiers.h"

namespace bench {
namespace {

using pellumor::kOk;

ScriptValue value(Kind kind, uint32_t payload) { return ScriptValue{{kind, payload}}; }

// The context must be the Counter that the LeanHost constructor stores in desktop.context. The
// window asked about is not looked at, so the rectangle is the same for any window.
bool windowRect(void* context, pellumor::platform::NativeWindow, pellumor::platform::WindowRect* out) {
    static_cast<Counter*>(context)->note("Desktop.windowRect");
    *out = pellumor::platform::WindowRect{58, 96, 564, 744};
    return true;
}

}  // namespace

// ---- values and lists ----------------------------------------------------------------------

Result LeanValues::symbolFromString(const char* text, Symbol* out) {
    // The text "name" becomes 0x6E0004: the byte of n shifted up 16 bits, then the length 4.
    // "next" would give the same symbol, so names used together must differ in first byte or in
    // length.
    counter->note("HostValues.symbolFromString");
    // Symbols are the text's first byte and length: enough to tell the names apart here.
    *out = static_cast<Symbol>(static_cast<unsigned char>(text[0]) << 16 | std::strlen(text));
    return kOk;
}

Result LeanValues::typeOf(const ScriptValue* v, int32_t* type) {
    counter->note("HostValues.typeOf");
    *type = v->word[0] == kList ? pellumor::kTypeList : static_cast<int32_t>(v->word[0]);
    // Lists alone are translated to the host's type code; another kind goes out as its own Kind
    // number, so a kString value gives 3.
    return kOk;
}

Result LeanValues::releaseValue(ScriptValue* v) {
    counter->note("HostValues.releaseValue");
    // Lists alone have storage to give back. The value itself is left as it is, so a list made for
    // the module must be released once: a second release would put its id on the free list twice,
    // and two later lists would share one store.
    if (v->word[0] == kList) host->releaseList(*v);
    return kOk;
}

Result LeanValues::toInteger(const ScriptValue* v, int32_t* out) {
    counter->note("HostValues.toInteger");
    if (v->word[0] != kInteger) return kNotHere;
    *out = static_cast<int32_t>(v->word[1]);
    return kOk;
}

Result LeanValues::toSymbol(const ScriptValue* v, Symbol* out) {
    counter->note("HostValues.toSymbol");
    *out = static_cast<Symbol>(v->word[1]);
    return kOk;
}

Result LeanValues::toString(const ScriptValue* v, char* buffer, int32_t maxLength) {
    counter->note("HostValues.toString");
    // maxLength counts the terminator, so it must be at least 1; a smaller one would make
    // maxLength - 1 negative and, cast to size_t, huge.
    if (v->word[0] != kString || maxLength < 1) return kNotHere;
    const std::string& text = host->strings[v->word[1]];
    // Longer text is cut, not refused: with maxLength 4, "name" is copied as "nam" and the
    // terminator goes to buffer[3].
    const size_t n = text.size() < static_cast<size_t>(maxLength - 1) ? text.size() : static_cast<size_t>(maxLength - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return kOk;
}

Result LeanValues::fromInteger(int32_t number, ScriptValue* out) {
    counter->note("HostValues.fromInteger");
    *out = value(kInteger, static_cast<uint32_t>(number));
    return kOk;
}

Result LeanValues::fromString(const char* text, ScriptValue* out) {
    counter->note("HostValues.fromString");
    *out = host->string(text);
    return kOk;
}

Result LeanValues::fromPoint(const pellumor::HostPoint*, ScriptValue* out) {
    // The coordinates are not kept: the result carries its kind and a payload of 0.
    counter->note("HostValues.fromPoint");
    *out = value(kPoint, 0);
    return kOk;
}

Result LeanValues::fromRect(const pellumor::HostRect*, ScriptValue* out) {
    counter->note("HostValues.fromRect");
    *out = value(kRect, 0);
    return kOk;
}

Result LeanLists::newList(ScriptValue* out) {
    counter->note("HostLists.newList");
    *out = host->list({}, true);
    return kOk;
}

Result LeanLists::append(ScriptValue* list, const ScriptValue* v) {
    counter->note("HostLists.append");
    host->listStore[list->word[1]].push_back(*v);
    return kOk;
}

int32_t LeanLists::count(const ScriptValue* list) {
    counter->note("HostLists.count");
    return list->word[0] == kList ? static_cast<int32_t>(host->listStore[list->word[1]].size()) : 0;
}

Result LeanLists::getAt(const ScriptValue* list, int32_t position, ScriptValue* out) {
    counter->note("HostLists.getAt");
    const std::vector<ScriptValue>& items = host->listStore[list->word[1]];
    // Positions count from 1: in a list of two, 1 reads items[0] and 2 reads items[1], while 0 and
    // 3 are refused.
    if (position < 1 || static_cast<size_t>(position) > items.size()) return kNotHere;
    *out = items[static_cast<size_t>(position) - 1];
    // Items handed out are the caller's; the lean host counts no references on them.
    return kOk;
}

// ---- allocator, movie, cast, member ------------------------------------------------------

void* LeanAllocator::allocate(uint32_t size) {
    counter->note("HostAllocator.allocate");
    ++live;
    return std::malloc(size);
}

Result LeanAllocator::free(void* block) {
    counter->note("HostAllocator.free");
    // Freeing null does nothing, so it must not lower live, or the count would no longer match the
    // blocks still out.
    if (block != nullptr) --live;
    std::free(block);
    return kOk;
}

Result LeanMember::getProp(Symbol, ScriptValue* out) {
    counter->note("HostMember.getProp");
    *out = value(kInteger, 1);
    return kOk;
}

Result LeanMember::getMedia(MediaInfo* media) {
    counter->note("HostMember.getMedia");
    if (composite == nullptr) return kNotHere;
    media->mediaData = composite;
    return kOk;
}

Result LeanMember::setMedia(MediaInfo* media) {
    counter->note("HostMember.setMedia");
    auto* taken = static_cast<LeanBlock*>(media->mediaData);
    // When the member's own handle comes back, as after getMedia, it is kept: deleting it would
    // leave composite pointing at freed memory. A different handle replaces the old block and
    // leaves the live count, since the member now owns it and the caller must not dispose of it.
    if (taken != composite) {
        delete composite;
        composite = taken;
        --handles->live;
    }
    return kOk;
}

Result LeanMember::getScore(pellumor::HostScore** out) {
    counter->note("HostMember.getScore");
    *out = loopScore;
    return kOk;
}

Handle LeanHandles::newHandle(uint32_t size) {
    counter->note("HostHandles.newHandle");
    ++live;
    auto* block = new LeanBlock;
    block->bytes.resize(size);
    return block;
}

uint32_t LeanHandles::handleSize(Handle handle) {
    counter->note("HostHandles.handleSize");
    return static_cast<uint32_t>(static_cast<LeanBlock*>(handle)->bytes.size());
}

void* LeanHandles::lockHandle(Handle handle) {
    counter->note("HostHandles.lockHandle");
    return static_cast<LeanBlock*>(handle)->bytes.data();
}

Result LeanHandles::disposeHandle(Handle handle) {
    counter->note("HostHandles.disposeHandle");
    // For handles the caller still owns: one that a member took has already left the live count,
    // and disposing of it here would free it twice.
    --live;
    delete static_cast<LeanBlock*>(handle);
    return kOk;
}

Result LeanCast::getProp(Symbol, ScriptValue* out) {
    counter->note("HostCast.getProp");
    *out = selection;
    return kOk;
}

Result LeanCast::indexInMovie(pellumor::HostMovie*, int32_t* index) {
    counter->note("HostCast.indexInMovie");
    *index = 1;
    return kOk;
}

Result LeanCast::firstUsedIndex(int32_t* index) {
    // With nextUsedIndex this makes a walk that 0 ends: for memberCount 2 it gives 1, then 2, then
    // 0. An empty cast gives 0 at once.
    counter->note("HostCast.firstUsedIndex");
    *index = memberCount > 0 ? 1 : 0;
    return kOk;
}

Result LeanCast::nextUsedIndex(int32_t index, int32_t* next) {
    counter->note("HostCast.nextUsedIndex");
    *next = index < memberCount ? index + 1 : 0;
    return kOk;
}

Result LeanCast::indexOfName(const char*, int32_t* index) {
    counter->note("HostCast.indexOfName");
    *index = 1;
    return kOk;
}

Result LeanCast::getMember(int32_t index, pellumor::HostMember** out) {
    counter->note("HostCast.getMember");
    if (index < 1 || index > memberCount) return kNotHere;
    *out = member;
    return kOk;
}

Result LeanStageWindow::getWindowInfo(pellumor::WindowInfo* out) {
    counter->note("HostStageWindow.getWindowInfo");
    *out = pellumor::WindowInfo{1, 0, 7, 0, 0};
    return kOk;
}

Result LeanMovie::getProp(Symbol, ScriptValue* out) {
    counter->note("HostMovie.getProp");
    *out = value(kInteger, 1);
    return kOk;
}

Result LeanMovie::getScore(pellumor::HostScore** out) {
    counter->note("HostMovie.getScore");
    *out = score;
    return kOk;
}

Result LeanMovie::getCastCount(int32_t* out) {
    counter->note("HostMovie.getCastCount");
    *out = 1;
    return kOk;
}

Result LeanMovie::getCast(int32_t index, pellumor::HostCast** out) {
    counter->note("HostMovie.getCast");
    if (index != 1) return kNotHere;
    *out = cast;
    return kOk;
}

Result LeanMovie::getCastByName(const char*, pellumor::HostCast** out) {
    counter->note("HostMovie.getCastByName");
    *out = cast;
    return kOk;
}

Result LeanMovie::getStageWindow(pellumor::HostStageWindow** out) {
    counter->note("HostMovie.getStageWindow");
    *out = stage;
    return kOk;
}

Result LeanPlayer::getActiveMovie(pellumor::HostMovie** out) {
    counter->note("HostPlayer.getActiveMovie");
    *out = movie;
    return kOk;
}

Result LeanAppInfo::getInfoString(int32_t index, char* buffer, int32_t maxLength) {
    counter->note("HostAppInfo.getInfoString");
    const char* text = index == 5 ? "Director" : index == 6 ? "8.5.1" : "";
    std::strncpy(buffer, text, static_cast<size_t>(maxLength - 1));
    // strncpy writes no terminator when the text fills the space: with maxLength 4, "Director" is
    // cut to "Dir" and this line ends it. maxLength must be at least 1.
    buffer[maxLength - 1] = '\0';
    return kOk;
}

// ---- services ------------------------------------------------------------------------------

Result LeanCallback::queryService(const Guid* iid, void** out) {
    counter->note("HostCallback.queryService");
    namespace ids = pellumor::ids;
    LeanHost& h = *host;
    // Each pointer is cast to its interface before it becomes void*, so that the caller can read
    // it back as that interface. No reference is added, and an unknown service gives null and
    // ErrServiceMissing.
    if (*iid == ids::HostHandles) *out = static_cast<pellumor::HostHandles*>(&h.handles);
    else if (*iid == ids::HostAppInfo) *out = static_cast<pellumor::HostAppInfo*>(&h.appInfo);
    else if (*iid == ids::HostValues) *out = static_cast<pellumor::HostValues*>(&h.values);
    else if (*iid == ids::HostColors) *out = static_cast<pellumor::HostColors*>(&h.colors);
    else if (*iid == ids::HostLists) *out = static_cast<pellumor::HostLists*>(&h.lists);
    else if (*iid == ids::HostAppWindow) *out = static_cast<pellumor::HostAppWindow*>(&h.appWindow);
    else if (*iid == ids::HostPlayer) *out = static_cast<pellumor::HostPlayer*>(&h.player);
    else if (*iid == ids::HostMedia) *out = static_cast<pellumor::HostMedia*>(&h.media);
    else return *out = nullptr, pellumor::ErrServiceMissing;
    return kOk;
}

Result LeanCallback::createInstance(const Guid* classId, const Guid*, void** out) {
    counter->note("HostCallback.createInstance");
    // The file is the one class made here, and it is the same object each time; the interface
    // asked for is not looked at.
    if (*classId != pellumor::ids::FileClass) return *out = nullptr, pellumor::ErrServiceMissing;
    *out = static_cast<pellumor::HostFile*>(&host->file);
    return kOk;
}

// ---- the host ------------------------------------------------------------------------------

LeanHost::LeanHost() {
    Counter* c = &counter;
    allocator.counter = c;
    callback.counter = c;
    callback.host = this;
    values.counter = c;
    values.host = this;
    lists.counter = c;
    lists.host = this;
    handles.counter = c;
    appInfo.counter = c;
    colors.counter = c;
    appWindow.counter = c;
    media.counter = c;
    file.counter = c;
    player.counter = c;
    player.movie = &movie;
    movie.counter = c;
    movie.score = &score;
    movie.cast = &cast;
    movie.stage = &stage;
    score.counter = c;
    cast.counter = c;
    cast.member = &member;
    member.counter = c;
    member.handles = &handles;
    member.loopScore = &loopScore;
    loopScore.counter = c;
    loopScore.sprite = &sprite;
    score.sprite = &sprite;
    sprite.counter = c;
    stage.counter = c;
    cache.counter = c;
    cache.entry = &entry;
    entry.counter = c;
    desktop.context = c;
    desktop.windowRect = windowRect;
}

// The member's composite is the one raw block the host owns; the other parts are held by value and
// go by themselves.
LeanHost::~LeanHost() { delete member.composite; }

ScriptValue LeanHost::string(const std::string& text) {
    // Strings are added here and not removed on release, so an index handed out stays good.
    strings.push_back(text);
    return value(kString, static_cast<uint32_t>(strings.size() - 1));
}

ScriptValue LeanHost::list(const std::vector<ScriptValue>& items, bool forModule) {
    uint32_t id;
    // A released id is used again before the tables grow. With a host list at 0 and a module list
    // at 1, releasing 1 lets the next module list take 1, while a new host list gets 2.
    if (forModule && !freeLists.empty()) {
        id = freeLists.back();
        freeLists.pop_back();
        listStore[id] = items;
    } else {
        listStore.push_back(items);
        madeForModule.push_back(forModule);
        id = static_cast<uint32_t>(listStore.size() - 1);
    }
    return value(kList, id);
}

void LeanHost::releaseList(const ScriptValue& v) {
    if (!madeForModule[v.word[1]]) return;
    listStore[v.word[1]].clear();  // keeps its capacity for the next list
    freeLists.push_back(v.word[1]);
}

}  // namespace bench
