// The runner's host side: a reference host around the loaded library, driven through its
// five exports. It registers the library, reads the message table it stored and dispatches
// script calls by that table; it binds the script's handlers, "put" and "do" where the
// library's handler calls reach them; values cross through its ValueBridge.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "refhost/host.h"
#include "runner/language/interpreter.h"
#include "runner/xtra/message_table.h"
#include "runner/movie/mouse_clicks.h"
#include "runner/movie/movie_view.h"
#include "runner/movie/stage_sprites.h"
#include "runner/xtra/trace_output.h"
#include "runner/xtra/value_bridge.h"

namespace runner {

// The most host operations one library call may make (--max-steps, when lower, is the most):
// past it the run ends, as it does past --max-memory during a call.
constexpr int64_t kMostOperationsInACall = 10000000;

struct HostOptions {
    // The desktop methods may change the real display and cursor (Windows); elsewhere the
    // reference host's virtual desktop takes them whatever this says.
    bool realDesktop = false;
    // --seed: the milliseconds (and the ticks, the timer) count the virtual desktop's pauses
    // alone, not real time, so that every run reads the same.
    bool fixedClock = false;
};

class XtraHost : public Environment {
public:
    XtraHost(refhost::Host& host, TraceOutput& trace, HostOptions options);

    // Registers the library and reads its table; false and *error on a refusal or a table
    // that cannot be read.
    bool start(std::string* error);
    const MessageTable& table() const { return table_; }
    // Uses a table other than the registered one (tests of the dispatch).
    void useTable(MessageTable table) {
        table_ = std::move(table);
        lastSpelled_.clear();
        lastMethod_ = nullptr;
    }

    // The interpreter whose handlers the library's calls reach; binds them (again) in the
    // player, every movie and the channels that hold sprites.
    void attach(Interpreter& in);
    void bindHandlers();
    // Binds the handlers of one script just loaded (a line of the message window), in the
    // same places: in time of that script, not of every handler bound before.
    void bindHandlersOf(const Script& script);
    // Channels whose sprite script is the movie's script, per movie.
    void addSpriteChannel(refhost::Movie& movie, int32_t channel);
    void addMovie(refhost::Movie& movie) { movies_.push_back(&movie); }

    // Where put lines and --keep-going reports go.
    std::FILE* out = stdout;

    // Environment
    void print(const std::string& line) override;
    Value newObject(const std::string& xtraName, Position at) override;
    bool hasMethod(const std::string& name) const override;
    Value callMethod(const std::string& spelled, const std::vector<Value>& args, Position at) override;
    void goMovie(const std::string& name, Position at) override;
    std::string xtraInterface(const std::string& xtraName, Position at) override;
    std::vector<std::string> xtraNames() const override { return {table_.xtraName}; }
    void report(const ScriptError& error) override;
    // The movie's and the player's properties (movie_commands.cpp): the view's, and those of
    // the play (the labels, the actorList, the mouse, the timer).
    bool movieProperty(const std::string& name, Value& into, Position at) override;
    bool setMovieProperty(const std::string& name, const Value& to, Position at) override;
    bool movieCommand(const std::string& name, const std::vector<Value>& args, Value& result, Position at) override;
    std::vector<Value> placesAfterBehaviours(int32_t channel) override;
    Value findMember(const Value& which, const Value& castLib, Position at) override { return view_.findMember(which, castLib, at); }
    Value findCastLib(const Value& which, Position at) override { return view_.findCastLib(which, at); }
    bool referenceProperty(const Value& of, const std::string& name, Value& into, Position at) override {
        return view_.referenceProperty(of, name, into, at);
    }
    bool setReferenceProperty(const Value& of, const std::string& name, const Value& to, Position at) override {
        return view_.setReferenceProperty(of, name, to, at);
    }
    int32_t castLibCount(Position at) override { return view_.castLibCount(at); }
    int32_t memberCount(const Value& castLib, Position at) override { return view_.memberCount(castLib, at); }
    int32_t floatPrecision() const override;
    void setFloatPrecision(int32_t digits) override;
    char itemDelimiter() const override;
    void setItemDelimiter(char delimiter) override;
    // The playhead (player.cpp): a go moves it at once, or, while the score plays, at the
    // end of the frame (the last go of a frame wins).
    void goFrame(const Value& frame, Position at) override;
    void goMarker(int32_t offset, Position at) override;
    void playFrame(const Value& frame, Position at) override;
    void playDone(Position at) override;
    void setPlaying(bool playing) {
        playing_ = playing;
        jump_ = 0;
    }
    // The frame a go asked for during the frame played (0: none), forgotten once taken.
    int32_t takeJump() {
        const int32_t frame = jump_;
        jump_ = 0;
        return frame;
    }
    refhost::Movie& activeMovie() { return *world_.player().activeMovie; }
    // The sprites on the stage, over the score (stage_sprites.h).
    StageSprites& stage() { return stage_; }
    // The instance of a member's own script (the first movie's member at cast and index).
    void addMemberScript(int32_t cast, int32_t member, Value instance) { memberScripts_[{cast, member}] = std::move(instance); }
    // The instance of the frame script on the stage (void: none), which a sprite's event
    // reaches after the sprite's own places.
    void setFrameScript(Value instance) { frameScript_ = std::move(instance); }
    // While the player sends beginSprite, go and updateStage do nothing.
    void setInBeginSprite(bool inside) { inBeginSprite_ = inside; }
    // stepFrame to every object of the actorList (a copy: a handler may change the list).
    void stepActors(Position at);
    // What updateStage does beyond stepFrame while the score plays (the stage's picture).
    std::function<void(Position)> onUpdateStage;
    // The mouse on the stage (the virtual desktop's).
    MouseClicks& mouse() { return clicks_; }
    std::string fileName = "script";
    // Errors --keep-going reported and ran on past: the run's exit status is 1 when any was.
    int reported = 0;

private:
    class Releases;
    Value fromHost(const pellumor::ScriptValue& v) { return bridge_.fromHost(v); }
    refhost::ScriptObject& objectOf(const Value& v, Position at);
    Value objectNamed(const std::string& name) const;
    // channel: a sprite's message, to its behaviours first (0: a handler of the movie's scripts).
    refhost::Handler scriptHandler(const std::string& name, const std::string& spelled, int32_t channel = 0);
    void bindEverywhere(const std::string& name, const refhost::Handler& handler);
    // A script error inside a handler the library called: kept until the call returns,
    // since it cannot pass through the library, then thrown noting the script's call at `at`.
    void keepPending(const ScriptError& e);
    void rethrowPending(Position at);
    // The place of the script's library call in progress, the innermost: where the handlers
    // and "do" texts the library runs were reached from.
    Position callInProgress() const { return callsInProgress_.empty() ? Position{} : callsInProgress_.back(); }

    refhost::Host& host_;
    refhost::World& world_;
    TraceOutput& trace_;
    HostOptions options_;
    MessageTable table_;
    // The table's text as the library registered it.
    std::string tableText_;
    Interpreter* in_ = nullptr;
    // The library call being made, its host operations counted (WatchedCall).
    struct WatchedCall {
        WatchedCall(XtraHost& host, const std::string& method);
        ~WatchedCall();
        WatchedCall(const WatchedCall&) = delete;
        WatchedCall& operator=(const WatchedCall&) = delete;
        XtraHost& host_;
        bool outer_;
    };
    static void operationBegins(void* data);
    std::string memoryNote() const;
    [[noreturn]] void endRunInCall(const std::string& why);
    const std::string* watched_ = nullptr;
    int64_t operationsInCall_ = 0;
    std::vector<refhost::ScriptObject*> objects_;
    refhost::ScriptObject* globalObject_ = nullptr;
    std::vector<refhost::Movie*> movies_;
    std::vector<std::pair<refhost::Movie*, int32_t>> spriteChannels_;
    std::optional<ScriptError> pending_;
    bool playing_ = false;
    bool inBeginSprite_ = false;
    int32_t jump_ = 0;
    // The frames the plays not yet done came from, the latest last.
    std::vector<int32_t> playedFrom_;
    // The frame that marker(offset) names, as go loop, go next and go previous go.
    int32_t markerFrame(int32_t offset);
    void moveTo(int32_t frame);
    ValueBridge bridge_;
    StageSprites stage_{world_};
    MovieView view_{world_, bridge_, stage_};
    Value actorList_ = Value::listValue({});
    int64_t timerStart_ = 0;
    std::map<std::pair<int32_t, int32_t>, Value> memberScripts_;
    Value frameScript_;
    // The library's clicks on the virtual desktop, delivered when its call returns.
    MouseClicks clicks_{world_};
    // What handlers answered during the library calls under way: the host took references of
    // its own, and each call gives back those of its handlers when it returns.
    std::vector<pellumor::ScriptValue> answers_;
    // Where the script made each library call under way, innermost last.
    std::vector<Position> callsInProgress_;
    // The table's entry of the method last looked up, as the script spelled it: a loop calls
    // one method again and again.
    const MethodEntry* method(const std::string& spelled) const;
    mutable std::string lastSpelled_;
    mutable const MethodEntry* lastMethod_ = nullptr;
};

}  // namespace runner
