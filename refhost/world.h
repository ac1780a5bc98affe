// One host: every object it made, its values, symbols, trace, faults and findings.
// Objects live until the world ends, so a call on a released interface is found, not a crash.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "refhost/allocator.h"
#include "refhost/app_info.h"
#include "refhost/cache.h"
#include "refhost/callback.h"
#include "refhost/cast.h"
#include "refhost/colors.h"
#include "refhost/faults.h"
#include "refhost/file.h"
#include "refhost/file_system.h"
#include "refhost/handles.h"
#include "refhost/media.h"
#include "refhost/movie.h"
#include "refhost/player.h"
#include "refhost/score.h"
#include "refhost/symbols.h"
#include "refhost/trace.h"
#include "refhost/value_store.h"
#include "refhost/values.h"
#include "refhost/virtual_desktop.h"
#include "refhost/windows.h"

namespace refhost {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Makes a host object that lives as long as the world.
    template <class T, class... Args>
    T& make(Args&&... args) {
        auto object = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& ref = *object;
        byAddress_[ref.interfaceAddress()] = &ref;
        objects_.push_back(std::move(object));
        return ref;
    }
    // The host object behind an interface pointer the module passed back, or null when the
    // pointer is no object of this world (or not of type T).
    template <class T>
    T* find(const void* iface) const {
        auto it = byAddress_.find(iface);
        return it == byAddress_.end() ? nullptr : dynamic_cast<T*>(it->second);
    }

    // Findings: reported at once to the problem sink, and kept.
    void problem(const std::string& text);
    const std::vector<std::string>& problems() const { return problems_; }

    Trace& trace() { return trace_; }
    FaultPlan& faults() { return faults_; }
    SymbolTable& symbols() { return symbols_; }
    ValueStore& store() { return store_; }
    // The movie's folder, the address map and the downloads of the file objects.
    FileSystem& files() { return files_; }
    // Runs fn each time the module calls op, before the operation acts (a handler calling back, say).
    void onOperation(const std::string& op, std::function<void()> fn) { hooks_[op].push_back(std::move(fn)); }
    void runHooks(const std::string& op);

    // Inputs the module passes: false (with a finding for poison, released or foreign values)
    // when the operation must refuse them.
    bool checkValue(const pellumor::ScriptValue* value, const char* op);
    void checkInteger(int32_t number, const char* op);
    bool checkText(const char* text, const char* op);
    std::string describe(const pellumor::ScriptValue& value) const;

    // Host-side values: the host holds them and releases them when the world ends.
    pellumor::ScriptValue integer(int32_t n);
    pellumor::ScriptValue string(const std::string& text);
    pellumor::ScriptValue symbolValue(const std::string& name);
    pellumor::ScriptValue list(const std::vector<pellumor::ScriptValue>& items);
    pellumor::ScriptValue point(int32_t x, int32_t y);
    pellumor::ScriptValue rect(int32_t top, int32_t left, int32_t bottom, int32_t right);
    pellumor::ScriptValue memberRef(int32_t castIndex, int32_t memberIndex);
    pellumor::ScriptValue objectValue(const std::string& name);
    // The host takes a reference of its own on v (a model storing it) / adopts one it was given.
    // A value the host makes and holds until the world ends.
    pellumor::ScriptValue hostValue(ValueEntry entry);
    void hold(const pellumor::ScriptValue& v);
    void adopt(const pellumor::ScriptValue& v);
    // The host gives up one reference it holds on v.
    void drop(const pellumor::ScriptValue& v);

    std::string text(const pellumor::ScriptValue& v) const { return store_.text(v); }
    std::string literal(const pellumor::ScriptValue& v) const { return store_.literal(v); }
    pellumor::Symbol symbol(const std::string& name) { return symbols_.intern(name); }
    const std::string& symbolName(pellumor::Symbol s) const { return symbols_.name(s); }

    // Services.
    Allocator& allocator() { return allocator_; }
    Callback& callback() { return callback_; }
    AppInfo& appInfo() { return appInfo_; }
    Handles& handles() { return handles_; }
    Values& values() { return values_; }
    Lists& lists() { return lists_; }
    Colors& colors() { return colors_; }
    AppWindow& appWindow() { return appWindow_; }
    Player& player() { return player_; }
    Media& media() { return media_; }
    Cache& cache() { return cache_; }
    // The movie the player starts with.
    Movie& movie() { return movie_; }
#if !defined(_WIN32)
    // The desktop the module's display, cursor, mouse and window calls reach.
    VirtualDesktop& desktop() { return desktop_; }
#endif

    // Releases what the host holds and reports every reference, value, block and handle that
    // is still out. Runs once; the destructor runs it if nobody did.
    void finish();

private:
    SymbolTable symbols_;
    ValueStore store_{symbols_};
    Trace trace_;
#if !defined(_WIN32)
    VirtualDesktop desktop_{&trace_};
#endif
    FaultPlan faults_;
    std::map<std::string, std::vector<std::function<void()>>> hooks_;
    std::vector<std::string> problems_;
    // Outlives the objects: their streams close before the folder and the downloads go.
    FileSystem files_;
    std::vector<std::unique_ptr<Tracked>> objects_;
    std::map<const void*, Tracked*> byAddress_;
    std::vector<pellumor::ScriptValue> held_;
    bool finished_ = false;

    Allocator& allocator_;
    Callback& callback_;
    AppInfo& appInfo_;
    Handles& handles_;
    Values& values_;
    Lists& lists_;
    Colors& colors_;
    AppWindow& appWindow_;
    Player& player_;
    Media& media_;
    Cache& cache_;
    Movie& movie_;
};

}  // namespace refhost
