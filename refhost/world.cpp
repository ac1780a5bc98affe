#include "refhost/world.h"

#include <algorithm>

#include "host/identifiers.h"
#include "refhost/problems.h"

using pellumor::ScriptValue;

namespace refhost {

World::World()
    : allocator_(make<Allocator>()),
      callback_(make<Callback>()),
      appInfo_(make<AppInfo>()),
      handles_(make<Handles>()),
      values_(make<Values>()),
      lists_(make<Lists>()),
      colors_(make<Colors>()),
      appWindow_(make<AppWindow>()),
      player_(make<Player>()),
      media_(make<Media>()),
      cache_(make<Cache>()),
      movie_(make<Movie>("main")) {
    namespace ids = pellumor::ids;
    callback_.provide(ids::HostHandles, handles_, "HostHandles");
    callback_.provide(ids::HostAppInfo, appInfo_, "HostAppInfo");
    callback_.provide(ids::HostValues, values_, "HostValues");
    callback_.provide(ids::HostColors, colors_, "HostColors");
    callback_.provide(ids::HostLists, lists_, "HostLists");
    callback_.provide(ids::HostAppWindow, appWindow_, "HostAppWindow");
    callback_.provide(ids::HostPlayer, player_, "HostPlayer");
    callback_.provide(ids::HostMedia, media_, "HostMedia");
    callback_.provideClass(ids::FileClass, ids::HostFile, "FileClass", [this]() -> Tracked& {
        return make<File>("file");
    });
    callback_.provideClass(ids::UrlFileClass, ids::HostFile, "UrlFileClass", [this]() -> Tracked& {
        return make<UrlFile>("url");
    });
    callback_.provideClass(ids::PathSpecClass, ids::HostPathSpec, "PathSpecClass", [this]() -> Tracked& {
        return make<PathSpec>();
    });
    player_.activeMovie = &movie_;
}

World::~World() { finish(); }

void World::problem(const std::string& text) {
    problems_.push_back(text);
    reportProblem(text);
}

void World::runHooks(const std::string& op) {
    auto it = hooks_.find(op);
    if (it == hooks_.end()) return;
    const std::vector<std::function<void()>> hooks = it->second;  // a hook may add hooks
    for (const auto& hook : hooks) hook();
}

bool World::checkValue(const ScriptValue* value, const char* op) {
    if (value == nullptr) {
        problem(std::string(op) + " was given a null value");
        return false;
    }
    switch (store_.state(*value)) {
        case ValueStore::State::Void:
        case ValueStore::State::Live: return true;
        case ValueStore::State::Poison:
            problem(std::string(op) + " was given the output of a failed operation");
            return false;
        case ValueStore::State::Released:
            problem(std::string(op) + " was given a value that was already released");
            return false;
        case ValueStore::State::Unknown:
            problem(std::string(op) + " was given a value the host never made");
            return false;
    }
    return false;
}

void World::checkInteger(int32_t number, const char* op) {
    if (isPoison(number)) problem(std::string(op) + " was given the output of a failed operation");
}

bool World::checkText(const char* text, const char* op) {
    if (text == nullptr) return false;
    if (isPoisonText(text)) {
        problem(std::string(op) + " was given the text of a failed operation");
        return false;
    }
    return true;
}

std::string World::describe(const ScriptValue& value) const {
    switch (store_.state(value)) {
        case ValueStore::State::Void: return "<Void>";
        case ValueStore::State::Live: return store_.literal(value);
        case ValueStore::State::Released: return "<released value>";
        case ValueStore::State::Poison: return "<poison>";
        case ValueStore::State::Unknown: break;
    }
    return "<foreign value>";
}

namespace {
ValueEntry entryOf(ValueType type) {
    ValueEntry e;
    e.type = type;
    return e;
}
}  // namespace

ScriptValue World::hostValue(ValueEntry entry) {
    ScriptValue v = store_.make(std::move(entry));
    held_.push_back(v);
    return v;
}

ScriptValue World::integer(int32_t n) {
    ValueEntry e = entryOf(ValueType::Integer);
    e.integer = n;
    return hostValue(std::move(e));
}

ScriptValue World::string(const std::string& text) {
    ValueEntry e = entryOf(ValueType::String);
    e.text = text;
    return hostValue(std::move(e));
}

ScriptValue World::symbolValue(const std::string& name) {
    ValueEntry e = entryOf(ValueType::Symbol);
    e.symbol = symbols_.intern(name);
    return hostValue(std::move(e));
}

ScriptValue World::list(const std::vector<ScriptValue>& items) {
    ValueEntry e = entryOf(ValueType::List);
    e.items = items;
    for (const ScriptValue& item : items) store_.retain(item);
    return hostValue(std::move(e));
}

ScriptValue World::point(int32_t x, int32_t y) {
    ValueEntry e = entryOf(ValueType::Point);
    e.point = {x, y};
    return hostValue(std::move(e));
}

ScriptValue World::rect(int32_t top, int32_t left, int32_t bottom, int32_t right) {
    ValueEntry e = entryOf(ValueType::Rect);
    e.rect = {top, left, bottom, right};
    return hostValue(std::move(e));
}

ScriptValue World::memberRef(int32_t castIndex, int32_t memberIndex) {
    ValueEntry e = entryOf(ValueType::MemberRef);
    e.ref = {castIndex, memberIndex};
    return hostValue(std::move(e));
}

ScriptValue World::objectValue(const std::string& name) {
    ValueEntry e = entryOf(ValueType::Object);
    e.text = name;
    return hostValue(std::move(e));
}

void World::hold(const ScriptValue& v) {
    if (store_.state(v) != ValueStore::State::Live) return;
    store_.retain(v);
    held_.push_back(v);
}

void World::adopt(const ScriptValue& v) {
    if (store_.state(v) != ValueStore::State::Live) return;
    held_.push_back(v);
}

void World::drop(const ScriptValue& v) {
    auto it = std::find_if(held_.begin(), held_.end(),
                           [&](const ScriptValue& h) { return h.word[0] == v.word[0] && h.word[1] == v.word[1]; });
    if (it == held_.end()) return;
    held_.erase(it);
    store_.release(v);
}

void World::finish() {
    if (finished_) return;
    finished_ = true;
    for (const ScriptValue& v : held_)
        if (!store_.release(v)) problem("the module released a value the host held: " + describe(v));
    held_.clear();
    for (const std::string& v : store_.live()) problem("a value was never released: " + v);
    for (const auto& object : objects_)
        if (object->moduleRefs() > 0)
            problem(object->label() + " still has " + std::to_string(object->moduleRefs()) +
                    " reference(s) the module never released");
    if (allocator_.liveBlocks() != 0)
        problem(std::to_string(allocator_.liveBlocks()) + " block(s) from the host's allocator were never freed (" +
                std::to_string(allocator_.liveBytes()) + " bytes)");
    if (handles_.moduleOwned() != 0)
        problem(std::to_string(handles_.moduleOwned()) + " handle(s) the module made were never handed on or disposed of");
}

}  // namespace refhost
