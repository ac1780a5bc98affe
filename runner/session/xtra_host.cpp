/*
 * Carries calls from scripts into the library and calls from the library back into the
 * interpreter. start() registers the module and reads its message table, which newObject() and
 * callMethod() rely on; attach() then binds the script's handlers to the player, the movies and
 * the sprite channels. callMethod() looks a method up in the table, turns its arguments into host
 * values, makes the call under a watch on host operations and turns the answer back. A script
 * error raised in a handler the library called cannot unwind through the library, so it waits in
 * pending_ and is thrown again once the call has returned.
 */
#include "runner/session/xtra_host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "runner/files/replacing_file.h"

#include "refhost/core/codes.h"
#include "runner/xtra/code_reasons.h"
#include "runner/xtra/result_names.h"

using pellumor::ScriptValue;

namespace runner {
namespace {

// What a handler of the script answers the library when it fails: the library passes it on
// and the runner reports the script's own error.
constexpr pellumor::Result kScriptFailed = refhost::ErrRefused;

// Throws, so code the library calls may use it only inside its own try, as the "do" handler does.
[[noreturn]] void fail(Position at, const std::string& message) {
    throw ScriptError(ScriptError::Kind::Runtime, at, message);
}

std::string argumentList(const std::vector<Value>& args) {
    std::string s;
    for (size_t i = 0; i < args.size(); ++i) s += (i ? ", " : "") + literal(args[i]);
    return s;
}

// Off Windows the module's desktop calls reach the reference host's virtual desktop.
#if defined(_WIN32)
constexpr bool kVirtualDesktop = false;
#else
// When true, the --desktop check in callMethod is skipped, so that option matters on Windows
// alone.
constexpr bool kVirtualDesktop = true;
#endif

// The methods that change the real display or move the real cursor.
bool changesDesktop(const std::string& folded) {
    // The comparison is exact, so the caller has to pass the name through fold() first.
    return folded == "setresolution" || folded == "restoreresolution" || folded == "setcursorpos" ||
           folded == "simulateclick";
}

}  // namespace

// Gives back, when it ends, the references the runner took for one library call.
class XtraHost::Releases {
public:
    // from is the index of the first reference that belongs to this call; entries before it are an
    // outer call's and stay untouched. The vector is held by reference, so values pushed after
    // construction are released as well.
    Releases(refhost::World& world, std::vector<ScriptValue>& values, size_t from) : world_(world), values_(values), from_(from) {}
    // A copy would release the same references a second time.
    Releases(const Releases&) = delete;
    Releases& operator=(const Releases&) = delete;
    ~Releases() {
        for (size_t i = from_; i < values_.size(); ++i) world_.store().release(values_[i]);
        values_.resize(from_);
    }

private:
    refhost::World& world_;
    std::vector<ScriptValue>& values_;
    size_t from_;
};

// The two lookups given to bridge_ turn an object value into its instance's name and a name back
// into an object value. They search objects_ when called, so objects made later are found too.
XtraHost::XtraHost(refhost::Host& host, TraceOutput& trace, HostOptions options)
    : host_(host),
      world_(host.world()),
      trace_(trace),
      options_(options),
      bridge_(world_, {[this](const Value& v, Position at) { return objectOf(v, at).instance().name(); },
                       [this](const std::string& name) { return objectNamed(name); }}) {
    movies_.push_back(&world_.movie());
    if (options.fixedClock) view_.fixClock();
}

// On failure the comma expressions fill *error first and then return false.
bool XtraHost::start(std::string* error) {
    lastMethod_ = nullptr;  // the table is read again
    trace_.begin("register");
    const pellumor::Result code = host_.registerModule();
    trace_.end(describeAnswer(code));
    if (code != pellumor::kOk) return *error = "the library refused registration: Register returned " + describeCode(code), false;
    TableError tableError;
    // The text is kept whole because xtraInterface() returns it.
    tableText_ = host_.messageTable();
    if (!parseMessageTable(tableText_, table_, tableError))
        return *error = "the library's message table, line " + std::to_string(tableError.line) + ": " + tableError.message,
               false;
    return true;
}

// in_ has to be set first, since bindHandlers() does nothing without it. The host keeps only a
// pointer, so the interpreter must outlive the calls made through it.
void XtraHost::attach(Interpreter& in) {
    in_ = &in;
    bindHandlers();
}

// This only records the channel. Its handlers are bound when bindHandlers() or bindHandlersOf()
// next runs, so channels belong here before attach().
void XtraHost::addSpriteChannel(refhost::Movie& movie, int32_t channel) { spriteChannels_.emplace_back(&movie, channel); }

void XtraHost::bindEverywhere(const std::string& name, const refhost::Handler& handler) {
    world_.player().handlers.bind(name, handler);
    for (refhost::Movie* movie : movies_) movie->handlers.bind(name, handler);
}

// Wraps a script handler as a function the library can call. The folded name finds the handler,
// the spelled one is for the trace. Channel 0 goes straight to the movie scripts; another channel
// is offered to that sprite's behaviours.
refhost::Handler XtraHost::scriptHandler(const std::string& name, const std::string& spelled, int32_t channel) {
    return [this, name, spelled, channel](refhost::HandlerCall& call) -> ScriptValue {
        std::vector<Value> args;
        for (const ScriptValue& v : call.args) args.push_back(fromHost(v));
        trace_.begin("on " + spelled + (args.empty() ? "" : " " + argumentList(args)));
        try {
            Position returnedAt;
            // A sprite's message reaches its behaviours first, the movie scripts where none
            // takes it.
            const Value result = channel == 0 ? in_->callHandler(name, args, callInProgress(), &returnedAt)
                                              : in_->sendSprite(channel, name, args, callInProgress(), nullptr, &returnedAt);
            const ScriptValue answer = bridge_.toHost(result, returnedAt);
            // The library still needs the answer after this function returns, so its reference is
            // not given back here; the Releases in callMethod does that once the library is done.
            answers_.push_back(answer);
            trace_.end(literal(result));
            return answer;
        } catch (const ScriptError& e) {
            trace_.end(std::string("error: ") + e.what());
            keepPending(e);
            // The library sees only this code. The error itself stays in pending_ until
            // rethrowPending() throws it on the far side of the call.
            call.code = kScriptFailed;
            return pellumor::kVoidValue;
        } catch (const std::exception& e) {
            // Nothing may unwind through the library's frames.
            keepPending(ScriptError(ScriptError::Kind::Runtime, callInProgress(), std::string("the runner failed: ") + e.what()));
            call.code = kScriptFailed;
            return pellumor::kVoidValue;
        }
    };
}

void XtraHost::bindHandlers() {
    if (in_ == nullptr) return;
    for (const std::string& spelled : in_->handlerNames()) bindEverywhere(fold(spelled), scriptHandler(fold(spelled), spelled));
    // A message to a sprite of the first movie is routed as its events are, whichever
    // behaviours its span holds then: every handler name a behaviour could have is bound.
    std::vector<std::string> names = in_->handlerNames();
    for (const std::string& spelled : in_->scriptHandlerNames()) names.push_back(spelled);
    for (auto& [movie, channel] : spriteChannels_) {
        // Only the first movie's sprites get their channel number and the behaviours' handler
        // names; those of other movies get channel 0, which sends the message to the movie
        // scripts.
        const bool first = movie == &world_.movie();
        for (const std::string& spelled : first ? names : in_->handlerNames())
            movie->spriteHandlers[channel].bind(fold(spelled), scriptHandler(fold(spelled), spelled, first ? channel : 0));
    }
    // "put" prints in the message window; "do" runs its text as statements of the language.
    bindEverywhere("put", [this](refhost::HandlerCall& call) -> ScriptValue {
        // Arguments 1 and 2 print as "-- 1 2"; no arguments print "--" alone.
        std::string line = "--";
        for (const ScriptValue& v : call.args) line += " " + literal(fromHost(v), floatPrecision());
        print(line);
        return pellumor::kVoidValue;
    });
    bindEverywhere("do", [this](refhost::HandlerCall& call) -> ScriptValue {
        const Value text = call.args.empty() ? Value() : fromHost(call.args[0]);
        trace_.begin("do " + literal(text));
        try {
            // The check stands inside the try because fail() throws, and the exception has to be
            // caught before it reaches the library's frames.
            if (text.kind != Value::Kind::String) fail(callInProgress(), "\"do\" needs a string, not " + literal(text));
            in_->runText(text.text());
            trace_.end("done");
        } catch (ScriptError& e) {
            trace_.end(std::string("error: ") + e.what());
            // Must come before keepPending(), which stores a copy: a later change to e would not
            // reach the error that is thrown in the end.
            e.leftText("\"do\"", callInProgress());
            keepPending(e);
            call.code = kScriptFailed;
        } catch (const std::exception& e) {
            keepPending(ScriptError(ScriptError::Kind::Runtime, callInProgress(), std::string("the runner failed: ") + e.what()));
            call.code = kScriptFailed;
        }
        return pellumor::kVoidValue;
    });
}

// Does for the handlers of one script what bindHandlers() does for all. One channel-less wrapper
// serves the player, the movies and the other movies' sprites; each channel of the first movie
// needs its own, since the channel number is captured in it.
void XtraHost::bindHandlersOf(const Script& script) {
    if (in_ == nullptr) return;
    for (const std::shared_ptr<Handler>& h : script.handlers) {
        const std::string& spelled = h->name->spelled;
        const std::string name = fold(spelled);
        const refhost::Handler handler = scriptHandler(name, spelled);
        bindEverywhere(name, handler);
        // As bindHandlers binds them: a sprite of the first movie routes its messages.
        for (auto& [movie, channel] : spriteChannels_)
            movie->spriteHandlers[channel].bind(name, movie == &world_.movie() ? scriptHandler(name, spelled, channel) : handler);
    }
}

void XtraHost::print(const std::string& line) {
    std::string shown = line;
    // RETURN in a text starts a new line of the window.
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i] == '\r') {
            // In a CR LF pair the CR is dropped and the LF then sits at i, so "a\r\nb" gives one
            // line break, not two; a lone CR becomes LF.
            if (i + 1 < shown.size() && shown[i + 1] == '\n') shown.erase(i, 1);
            else shown[i] = '\n';
        }
    // Whole, a zero byte in a text included.
    std::fwrite(shown.data(), 1, shown.size(), out);
    std::fputc('\n', out);
    // Flushed line by line, because endRunInCall() leaves through std::_Exit, which need not write
    // out buffered streams.
    std::fflush(out);
}

void XtraHost::report(const ScriptError& error) {
    ++reported;
    std::fprintf(out, "%s\n", error.where(fileName).c_str());
    std::fflush(out);
}

// The player's own properties: what the library's playerProp and setPlayerProp reach.
int32_t XtraHost::floatPrecision() const {
    // The player's property comes first, so a value the library has set is the one the script
    // sees; Environment's value serves when there is no such property.
    const refhost::PlayerProperty* p = world_.player().properties.find("floatPrecision");
    return p ? p->integer : Environment::floatPrecision();
}

void XtraHost::setFloatPrecision(int32_t digits) {
    refhost::ValueEntry e;
    e.type = refhost::ValueType::Integer;
    e.integer = digits;
    if (world_.player().properties.set("floatPrecision", e) != pellumor::kOk) Environment::setFloatPrecision(digits);
}

char XtraHost::itemDelimiter() const {
    const refhost::PlayerProperty* p = world_.player().properties.find("itemDelimiter");
    // Only a text of exactly one byte counts as a delimiter; an empty or longer one falls back to
    // Environment's.
    return p && p->text.size() == 1 ? p->text[0] : Environment::itemDelimiter();
}

void XtraHost::setItemDelimiter(char delimiter) {
    refhost::ValueEntry e;
    e.type = refhost::ValueType::String;
    e.text = std::string(1, delimiter);
    if (world_.player().properties.set("itemDelimiter", e) != pellumor::kOk) Environment::setItemDelimiter(delimiter);
}

Value XtraHost::newObject(const std::string& xtraName, Position at) {
    if (fold(xtraName) != fold(table_.xtraName))
        fail(at, "no Xtra \"" + xtraName + "\" is loaded (the library offers \"" + table_.xtraName + "\")");
    trace_.begin("new(xtra \"" + table_.xtraName + "\")");
    refhost::ScriptObject* object = nullptr;
    // Called for its effect: it takes any block noted earlier, so the note read after the call
    // speaks of this call alone.
    memoryNote();
    const pellumor::Result code = host_.tryNewObject(&object);
    trace_.end(describeAnswer(code));
    const std::string note = memoryNote();
    if (code != pellumor::kOk)
        throw ScriptError(ScriptError::Kind::Library, at,
                          "new(xtra \"" + table_.xtraName + "\") returned " + describeCode(code) + note);
    // The script's value holds the position in objects_ counted from 1: the first object is 1, and
    // objectOf() subtracts 1 again. Removing or reordering entries would make values a script
    // already holds name other objects.
    objects_.push_back(object);
    return Value::object(table_.xtraName, static_cast<int32_t>(objects_.size()));
}

// Why a call may have failed that its code does not say: a block refused past --max-memory,
// or one the system did not give, since the last look. Empty when neither.
std::string XtraHost::memoryNote() const {
    if (in_ == nullptr) return {};
    const Limits& limits = in_->limits();
    // Both are taken before either is looked at, so neither is left over for a later call,
    // although a refused block hides a failed one in the message.
    const int64_t refused = limits.takeRefusedBlock ? limits.takeRefusedBlock() : 0;
    const int64_t failed = limits.takeFailedBlock ? limits.takeFailedBlock() : 0;
    if (refused != 0)
        return "; a block of " + std::to_string(refused) + " bytes was refused, past --max-memory (--max-memory N allows more)";
    if (failed != 0) return "; the machine's memory ran out (a block of " + std::to_string(failed) + " bytes)";
    return {};
}

const MethodEntry* XtraHost::method(const std::string& spelled) const {
    // Remembers the last method found, so a script calling the same one in a loop skips the table
    // search. Only the identical spelling hits, and misses are not remembered. The pointer is good
    // only while table_ is unchanged, which is why start() clears it.
    if (lastMethod_ != nullptr && spelled == lastSpelled_) return lastMethod_;
    const MethodEntry* found = table_.find(spelled);
    if (found != nullptr) {
        lastSpelled_ = spelled;
        lastMethod_ = found;
    }
    return found;
}

bool XtraHost::hasMethod(const std::string& name) const { return method(name) != nullptr; }

refhost::ScriptObject& XtraHost::objectOf(const Value& v, Position at) {
    // With two objects the numbers 1 and 2 pass. 0, which objectNamed() gives for an unknown name,
    // is refused here.
    if (v.kind != Value::Kind::Object || v.n[0] < 1 || static_cast<size_t>(v.n[0]) > objects_.size())
        fail(at, "not a " + table_.xtraName + " object: " + literal(v));
    return *objects_[static_cast<size_t>(v.n[0] - 1)];
}

// What the library has the reference host do in one call counts, so that no call runs on
// without end (makeLoop of two billion frames): past kMostOperationsInACall host operations,
// or --max-steps of them, or past --max-memory, the run ends at once. It cannot wait for the
// call to return, and nothing may unwind through the library's frames.
XtraHost::WatchedCall::WatchedCall(XtraHost& host, const std::string& method) : host_(host), outer_(host.watched_ == nullptr) {
    // A handler the library calls may call another method. That inner call keeps the outer one's
    // count and name, so nesting cannot start the limit afresh, and its destructor leaves the
    // watch on.
    if (!outer_) return;
    // Only the address is kept, so the string must live as long as the call; callMethod passes the
    // name held in the method's table entry.
    host.watched_ = &method;
    host.operationsInCall_ = 0;
    host.world_.watchOperations(&XtraHost::operationBegins, &host);
}

XtraHost::WatchedCall::~WatchedCall() {
    if (!outer_) return;
    host_.world_.watchOperations(nullptr, nullptr);
    host_.watched_ = nullptr;
}

void XtraHost::operationBegins(void* data) {
    XtraHost& host = *static_cast<XtraHost*>(data);
    const int64_t made = ++host.operationsInCall_;
    // The limits are looked at on every 1024th operation only, to keep the count cheap. With
    // --max-steps 1500 the look at 1024 passes and the one at 2048 ends the run. Without an
    // interpreter there are no limits to read.
    if ((made & 1023) != 0 || host.in_ == nullptr) return;
    const int64_t most = std::min(kMostOperationsInACall, host.in_->limits().maxSteps);
    if (made > most)
        host.endRunInCall(*host.watched_ + " made more than " + std::to_string(most) + " host operations in one call (" +
                          (most < kMostOperationsInACall ? std::string("--max-steps N allows more")
                                                         : "no call may make more than " + std::to_string(kMostOperationsInACall)) +
                          ")");
    if (host.in_->pastMemoryBound())
        host.endRunInCall(*host.watched_ + " took the run past " + std::to_string(host.in_->limits().maxMemory) +
                          " bytes (--max-memory N allows more)");
}

// std::_Exit runs no destructors and no exit handlers, so what they would have done is done by
// hand first: stdout is flushed and unfinished files are removed.
void XtraHost::endRunInCall(const std::string& why) {
    std::fflush(stdout);
    const ScriptError e(ScriptError::Kind::Limit, callInProgress(), why + "; the run ends");
    std::fprintf(stderr, "%s\n", e.where(fileName).c_str());
    std::fflush(stderr);
    ReplacingFile::removeUnfinished();
    std::_Exit(1);
}

// After the call, failures are looked at in a fixed order: a handler's error or a value the bridge
// refused first, the library's own code last. A handler that fails makes the library answer with a
// failure code too, and the script's error says more than that code.
Value XtraHost::callMethod(const std::string& spelled, const std::vector<Value>& args, Position at) {
    const MethodEntry* method = this->method(spelled);
    if (method == nullptr) fail(at, "unknown method \"" + spelled + "\"");
    refhost::ScriptObject* object = nullptr;
    // A copy, because the object is taken off the front for the library while the trace still
    // shows args whole.
    std::vector<Value> scriptArgs = args;
    if (method->instance) {
        if (args.empty() || args[0].kind != Value::Kind::Object)
            fail(at, method->name + " needs a " + table_.xtraName + " object first: " + method->name + "(obj, ...)");
        object = &objectOf(args[0], at);
        scriptArgs.erase(scriptArgs.begin());
        const size_t declared = method->arguments.size();
        // With two declared arguments, one is too few, and three are accepted only if the method
        // is variadic.
        if (scriptArgs.size() < declared || (scriptArgs.size() > declared && !method->variadic))
            fail(at, method->name + " takes " + std::string(method->variadic ? "at least " : "") + std::to_string(declared) +
                         " argument" + (declared == 1 ? "" : "s") + " after the object, not " + std::to_string(scriptArgs.size()));
    } else {
        // A global handler runs on an object the runner keeps for it.
        if (globalObject_ == nullptr) {
            // Chosen once and then kept. An object made here is not added to objects_, so no
            // script value refers to it.
            if (!objects_.empty()) globalObject_ = objects_.front();
            else if (host_.tryNewObject(&globalObject_) != pellumor::kOk || globalObject_ == nullptr)
                throw ScriptError(ScriptError::Kind::Library, at, "no " + table_.xtraName + " object could be made for " + method->name);
        }
        object = globalObject_;
    }
    if (!kVirtualDesktop && !options_.realDesktop && changesDesktop(fold(method->name)))
        fail(at, method->name + " would change the real desktop; run with --desktop to allow it");
    std::vector<ScriptValue> hostArgs;
    // Made before the loop, while hostArgs is empty: if toHost() throws at the third argument, the
    // first two are still released.
    const Releases releaseArgs(world_, hostArgs, 0);
    for (const Value& v : scriptArgs) hostArgs.push_back(bridge_.toHost(v, at));
    // The trace's texts are made only when someone reads them.
    if (trace_.active()) trace_.begin(method->name + "(" + argumentList(args) + ")");
    // Popped by Done however the function is left, by a throw as well; a stale entry would give
    // later errors the wrong place.
    callsInProgress_.push_back(at);
    struct Done {
        std::vector<Position>& calls;
        ~Done() { calls.pop_back(); }
    } done{callsInProgress_};
    refhost::CallOutcome outcome{};
    world_.trace().markFailures();
    {
        // The block ends as soon as the library returns, so converting the result below is not
        // counted as the method's operations. Starting at answers_.size() spares the answers of an
        // outer call, which is still running.
        const Releases releaseAnswers(world_, answers_, answers_.size());
        const WatchedCall watched(*this, method->name);
        memoryNote();
        outcome = object->call(method->selector, hostArgs);
    }
    // An untouched result becomes a default Value. The conversion has to come before drop(), which
    // gives the host's value up.
    const Value result = outcome.touched ? fromHost(outcome.result) : Value();
    // The result is the host's; the interpreter has what it holds.
    if (outcome.touched) world_.drop(outcome.result);
    if (trace_.active()) trace_.end(describeAnswer(outcome.code) + (outcome.touched ? ", " + literal(result) : ""));
    const std::optional<std::string> refusal = bridge_.takeRefusal();
    // The refusal is taken even when an error is already pending, so it cannot turn up in the next
    // call; the error that came first is the one kept.
    if (refusal && !pending_) pending_ = ScriptError(ScriptError::Kind::Runtime, at, *refusal);
    rethrowPending(at);
    // Waiting clicks are delivered only after the method has returned, so what they set off does
    // not run in the middle of it. An error thrown above leaves them waiting.
    if (clicks_.pending() && in_ != nullptr) clicks_.deliver(*in_, activeMovie(), stage_, at);
    // Taken whatever the code, so that a later call's message does not name this one's blocks.
    const std::string note = memoryNote();
    if (outcome.code != pellumor::kOk) {
        const std::string reason = reasonForCode(*method, scriptArgs, world_.trace().failures());
        throw ScriptError(ScriptError::Kind::Library, at,
                          method->name + " returned " + describeCode(outcome.code) + reason + note);
    }
    return result;
}

void XtraHost::keepPending(const ScriptError& e) {
    // The first error wins. If the library carries on after a failed handler and a second one
    // fails as well, the script is told of the first.
    if (!pending_) pending_ = e;
}

void XtraHost::rethrowPending(Position at) {
    if (!pending_) return;
    // Copied and cleared before the throw; otherwise the next call would throw the same error
    // again.
    ScriptError e = *pending_;
    pending_.reset();
    e.passedCall(at);
    throw e;
}

void XtraHost::goMovie(const std::string& name, Position at) {
    refhost::Movie* movie = world_.player().movieNamed(name);
    if (movie == nullptr) fail(at, "no movie \"" + name + "\"");
    // Reached only when the movie was found, so an unknown name leaves the active movie as it was.
    world_.player().activeMovie = movie;
}

std::string XtraHost::xtraInterface(const std::string& xtraName, Position at) {
    if (fold(xtraName) != fold(table_.xtraName))
        fail(at, "no Xtra \"" + xtraName + "\" is loaded (the library offers \"" + table_.xtraName + "\")");
    // The text start() read; the library is not asked again.
    return tableText_;
}

Value XtraHost::objectNamed(const std::string& name) const {
    // The reverse of objectOf(): the third object in the list gives number 3. A name no object
    // bears gives 0, a value that can be passed on and printed but that objectOf() refuses.
    for (size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i]->instance().name() == name) return Value::object(table_.xtraName, static_cast<int32_t>(i + 1));
    return Value::object(name, 0);
}

}  // namespace runner
