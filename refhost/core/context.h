// What every host object is built on: the objects the host made, its values and symbols, the
// trace, the fault plan, the operation hooks and the findings. The world (refhost/world.h) is a
// context that adds the host's services; host objects see the context alone.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "refhost/core/faults.h"
#include "refhost/core/held_values.h"
#include "refhost/core/symbols.h"
#include "refhost/core/trace.h"
#include "refhost/core/tracked.h"
#include "refhost/core/value_store.h"

namespace refhost {

class Context {
public:
    Context() = default;
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // Makes a host object that lives as long as the context; the context owns it.
    template <class T, class... Args>
    T& make(Args&&... args) {
        auto object = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& ref = *object;
        byAddress_[ref.interfaceAddress()] = &ref;
        objects_.push_back(std::move(object));
        return ref;
    }
    // The host object behind an interface pointer the module passed back, or null when the
    // pointer is no object of this context (or not of type T).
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
    // Runs fn each time the module calls op, before the operation acts (a handler calling back, say).
    void onOperation(const std::string& op, std::function<void()> fn) { hooks_[op].push_back(std::move(fn)); }
    void runHooks(const std::string& op);
    bool hasHooks() const { return !hooks_.empty(); }
    // Called as every operation the module calls begins, before its hooks (a host of the
    // library bounds the work of one of its calls by it); null for none.
    void watchOperations(void (*watch)(void*), void* data) {
        watch_ = watch;
        watchData_ = data;
    }
    void operationBegins() {
        if (watch_ != nullptr) watch_(watchData_);
    }

    // Inputs the module passes: false (with a finding for poison, released or foreign values)
    // when the operation must refuse them.
    bool checkValue(const pellumor::ScriptValue* value, const char* op);
    void checkInteger(int32_t number, const char* op);
    bool checkText(const char* text, const char* op);
    std::string describe(const pellumor::ScriptValue& value) const;
    // The description of a value for an operation's trace entry: empty while nobody reads
    // the trace, since a list's text is as long as the list.
    std::string detailOf(const pellumor::ScriptValue& value) const { return trace_.read() ? describe(value) : std::string(); }

    // Host-side values: the host holds them and releases them when the world ends.
    pellumor::ScriptValue integer(int32_t n);
    pellumor::ScriptValue string(const std::string& text);
    pellumor::ScriptValue symbolValue(const std::string& name);
    pellumor::ScriptValue floatValue(double number);
    pellumor::ScriptValue list(const std::vector<pellumor::ScriptValue>& items);
    pellumor::ScriptValue propList(const std::vector<std::pair<pellumor::ScriptValue, pellumor::ScriptValue>>& pairs);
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

protected:
    ~Context() = default;

    // Reports every operation that began and never answered.
    void finishOperations();
    // Releases the values the host holds and reports every value and every interface
    // reference that is still out.
    void finishValuesAndReferences();
    // Ends every host object; the world does this before its own parts go.
    void endObjects();

private:
    SymbolTable symbols_;
    ValueStore store_{symbols_};
    Trace trace_;
    FaultPlan faults_;
    std::map<std::string, std::vector<std::function<void()>>> hooks_;
    std::vector<std::string> problems_;
    void (*watch_)(void*) = nullptr;
    void* watchData_ = nullptr;
    std::vector<std::unique_ptr<Tracked>> objects_;
    std::map<const void*, Tracked*> byAddress_;
    HeldValues held_;
};

}  // namespace refhost
