#include "runner/session/player.h"

#include <map>

#include "refhost/movie/movie.h"
#include "refhost/movie/score.h"

namespace runner {
namespace {

bool halted(const ScriptError& e) { return e.kind() == ScriptError::Kind::Halt; }

class Player {
public:
    Player(Interpreter& in, XtraHost& host, const LoadedMovie& movie, const PlayOptions& options)
        : in_(in), host_(host), movie_(movie), options_(options) {}

    void play() {
        host_.setPlaying(true);
        struct Stop {
            XtraHost& host;
            ~Stop() {
                host.setPlaying(false);
                host.setInBeginSprite(false);
                host.onUpdateStage = nullptr;
            }
        } stop{host_};
        host_.onUpdateStage = [this](Position) { picture(); };
        try {
            toMovie("preparemovie");
            arrive(host_.activeMovie().playhead());
            frame(true);
            for (int64_t played = 1; options_.frames == 0 || played < options_.frames; ++played) {
                const int32_t frames = score().frameCount();
                int32_t next = host_.takeJump();
                if (next == 0) next = host_.activeMovie().playhead() + 1;
                if (next > frames) {
                    if (options_.frames == 0) break;
                    next = 1;
                }
                if (played >= options_.maxFrames)
                    throw FramesBound("stopped after " + std::to_string(options_.maxFrames) +
                                      " frames (--max-frames N allows more)");
                leave(next);
                host_.activeMovie().setPlayhead(next);
                arrive(next);
                frame(false);
            }
        } catch (const ScriptError& e) {
            if (!halted(e)) throw;
        }
        host_.setPlaying(false);
        try {
            leave(0);
            toMovie("stopmovie");
        } catch (const ScriptError& e) {
            if (!halted(e)) throw;
        }
    }

    void begin() { arrive(host_.activeMovie().playhead()); }

private:
    refhost::Score& score() { return host_.activeMovie().score; }
    // Behaviours and frame scripts are the first movie's alone.
    bool described() { return !movie_.movies.empty() && &host_.activeMovie() == movie_.movies.front().movie; }
    const SpriteSpans& spans() { return host_.stage().spans(host_.activeMovie()); }

    // A frame's events once its spans have begun; startMovie on the first.
    void frame(bool first) {
        host_.stepActors(Position{});
        frameEvent("prepareframe");
        picture();
        if (first) toMovie("startmovie");
        frameEvent("enterframe");
        idle();
        frameEvent("exitframe");
    }
    void toMovie(const char* event) {
        if (in_.hasHandler(event)) in_.callHandler(event, {}, Position{});
    }
    // The sprites' behaviours, then the frame script; the movie scripts where it has no such
    // handler or it passes.
    void frameEvent(const char* event) {
        const std::map<int32_t, Span> sprites = live_;
        for (const auto& [channel, span] : sprites) in_.toBehaviours(channel, event, {}, Position{});
        bool passed = false;
        if (frameScript_.kind == Value::Kind::Instance && in_.offer(frameScript_, event, {}, Position{}, nullptr, &passed) &&
            !passed)
            return;
        toMovie(event);
    }
    // Idle time: the cursor entering, leaving and resting on sprites.
    void idle() {
        const int32_t under = host_.mouse().spriteUnderCursor(host_.activeMovie(), host_.stage());
        if (under != rolledOver_) {
            const int32_t left = rolledOver_;
            rolledOver_ = under;
            // A sprite whose span ended under the cursor is gone: nothing to leave.
            if (left != 0 && live_.count(left)) in_.sendSprite(left, "mouseleave", {}, Position{});
            if (under != 0) in_.sendSprite(under, "mouseenter", {}, Position{});
        }
        if (under != 0) in_.sendSprite(under, "mousewithin", {}, Position{});
    }
    void picture() {
        if (!options_.afterFrame) return;
        const std::string error = options_.afterFrame(++pictures_, host_.activeMovie().playhead());
        if (!error.empty()) throw ScriptError(ScriptError::Kind::Runtime, ScriptError::unplaced(), error);
    }

    // The spans the playhead leaves for frame next (0: the end, every one): endSprite to the
    // frame script's, then to the sprites' in channel order; then their behaviours end and
    // the stage's channel follows the score again.
    void leave(int32_t next) {
        if (frameScript_.kind == Value::Kind::Instance && next != scriptFrame_) {
            const Value ending = frameScript_;
            frameScript_ = Value();
            host_.setFrameScript(Value());
            scriptFrame_ = 0;
            in_.offer(ending, "endsprite", {}, Position{});
        }
        std::vector<int32_t> ending;
        for (const auto& [channel, span] : live_)
            if (next == 0 || !continues(channel, span, next)) ending.push_back(channel);
        for (int32_t channel : ending) {
            // Ended whatever its endSprite does (an error, a halt): never ended twice.
            live_.erase(channel);
            struct Ended {
                Player& p;
                int32_t channel;
                ~Ended() {
                    p.in_.endBehaviours(channel);
                    p.host_.stage().endSpan(p.host_.activeMovie(), channel);
                }
            } ended{*this, channel};
            in_.toBehaviours(channel, "endsprite", {}, Position{});
        }
    }
    bool continues(int32_t channel, const Span& span, int32_t frame) {
        return span.holds(frame) && SpriteSpans::holds(score(), channel, frame);
    }
    // The spans that begin at frame: the frame script's instance, then each sprite's
    // behaviours (new in their order), each sprite's beginSprite after its news.
    void arrive(int32_t frame) {
        struct Beginning {
            XtraHost& host;
            explicit Beginning(XtraHost& h) : host(h) { host.setInBeginSprite(true); }
            ~Beginning() { host.setInBeginSprite(false); }
        } beginning{host_};
        if (described() && frameScript_.kind != Value::Kind::Instance)
            for (const LoadedMovie::Behaviour& b : movie_.behaviours)
                if (b.channel == 0 && b.frame == frame) {
                    frameScript_ = in_.makeBehaviour(0, b.script, b.properties, Position{});
                    scriptFrame_ = frame;
                    host_.setFrameScript(frameScript_);
                    in_.offer(frameScript_, "beginsprite", {}, Position{});
                }
        for (int32_t channel : SpriteSpans::channelsAt(score(), frame)) {
            if (live_.count(channel)) continue;
            Span span;
            if (!spans().spanAt(score(), channel, frame, &span)) continue;
            live_[channel] = span;
            if (!described()) continue;
            for (const LoadedMovie::Behaviour& b : movie_.behaviours)
                if (b.channel == channel && b.frame == span.start) in_.attachBehaviour(channel, b.script, b.properties, Position{});
            in_.toBehaviours(channel, "beginsprite", {}, Position{});
        }
    }

    Interpreter& in_;
    XtraHost& host_;
    const LoadedMovie& movie_;
    const PlayOptions& options_;
    // The sprites on the stage, by channel, with their spans.
    std::map<int32_t, Span> live_;
    Value frameScript_;
    int32_t scriptFrame_ = 0;
    int32_t rolledOver_ = 0;
    int64_t pictures_ = 0;
};

}  // namespace

void play(Interpreter& in, XtraHost& host, const LoadedMovie& movie, const PlayOptions& options) {
    Player(in, host, movie, options).play();
}

void beginSprites(Interpreter& in, XtraHost& host, const LoadedMovie& movie) {
    const PlayOptions none;
    Player(in, host, movie, none).begin();
}

}  // namespace runner
