#include "runner/session/player.h"

#include <algorithm>
#include <set>

#include "refhost/movie/movie.h"
#include "refhost/movie/score.h"

namespace runner {
namespace {

[[noreturn]] void fail(Position at, const std::string& message) {
    throw ScriptError(ScriptError::Kind::Runtime, at, message);
}

bool halted(const ScriptError& e) { return e.kind() == ScriptError::Kind::Halt; }

class Player {
public:
    Player(Interpreter& in, XtraHost& host) : in_(in), host_(host) {}

    // The channels with behaviours whose sprite is in the frame: the channel holds something there.
    std::set<int32_t> spritesIn(int32_t frame) {
        std::set<int32_t> in;
        refhost::Score& score = host_.activeMovie().score;
        if (frame < 1 || frame > score.frameCount()) return in;
        for (const auto& [channel, behaviours] : in_.behaviours())
            if (host_.behavioursIn(channel) && score.frame(frame).channels.count(channel)) in.insert(channel);
        return in;
    }
    void toSprites(const std::set<int32_t>& channels, const char* event) {
        for (int32_t channel : channels)
            if (in_.spriteTakes(channel, event)) in_.sendSprite(channel, event, {}, Position{});
    }
    void toMovie(const char* event) {
        if (in_.hasHandler(event)) in_.callHandler(event, {}, Position{});
    }
    void frameEvent(const char* event) {
        toSprites(sprites_, event);
        toMovie(event);
    }
    // The sprites of the frame the playhead is on: those that left end, those that came begin.
    // endSprite comes while the playhead is still on the span's last frame played.
    void enter(int32_t frame) {
        const std::set<int32_t> now = spritesIn(frame);
        std::set<int32_t> ended, begun;
        std::set_difference(sprites_.begin(), sprites_.end(), now.begin(), now.end(), std::inserter(ended, ended.end()));
        std::set_difference(now.begin(), now.end(), sprites_.begin(), sprites_.end(), std::inserter(begun, begun.end()));
        toSprites(ended, "endsprite");
        host_.activeMovie().setPlayhead(frame);
        sprites_ = now;
        toSprites(begun, "beginsprite");
    }

    void frameDone(const PlayOptions& options, int64_t played) {
        if (!options.afterFrame) return;
        const std::string error = options.afterFrame(played, host_.activeMovie().playhead());
        if (!error.empty()) throw ScriptError(ScriptError::Kind::Runtime, ScriptError::unplaced(), error);
    }

    void play(const PlayOptions& options) {
        host_.setPlaying(true);
        struct Stop {
            XtraHost& host;
            ~Stop() { host.setPlaying(false); }
        } stop{host_};
        try {
            toMovie("preparemovie");
            enter(host_.activeMovie().playhead());
            frameEvent("prepareframe");
            toMovie("startmovie");
            frameEvent("enterframe");
            frameEvent("exitframe");
            frameDone(options, 1);
            for (int64_t played = 1; options.frames == 0 || played < options.frames; ++played) {
                const int32_t frames = host_.activeMovie().score.frameCount();
                int32_t next = host_.takeJump();
                if (next == 0) next = host_.activeMovie().playhead() + 1;
                if (next > frames) {
                    if (options.frames == 0) break;
                    next = 1;
                }
                if (played >= options.maxFrames)
                    throw ScriptError(ScriptError::Kind::Limit, ScriptError::unplaced(),
                                      "more than " + std::to_string(options.maxFrames) + " frames played (--max-frames)");
                enter(next);
                frameEvent("prepareframe");
                frameEvent("enterframe");
                frameEvent("exitframe");
                frameDone(options, played + 1);
            }
        } catch (const ScriptError& e) {
            if (!halted(e)) throw;
        }
        host_.setPlaying(false);
        try {
            toMovie("stopmovie");
            toSprites(sprites_, "endsprite");
        } catch (const ScriptError& e) {
            if (!halted(e)) throw;
        }
    }

private:
    Interpreter& in_;
    XtraHost& host_;
    std::set<int32_t> sprites_;
};

}  // namespace

void play(Interpreter& in, XtraHost& host, const PlayOptions& options) { Player(in, host).play(options); }

// The playhead's moves ------------------------------------------------------------------

void XtraHost::moveTo(int32_t frame) {
    if (playing_) jump_ = frame;
    else activeMovie().setPlayhead(frame);
}

void XtraHost::goFrame(const Value& frame, Position at) {
    refhost::Score& score = activeMovie().score;
    if (frame.kind == Value::Kind::String) {
        const std::string label = frame.text;
        const int32_t labelled = score.frameOfLabel(label);
        if (labelled == 0) fail(at, "go to frame: no frame is labelled \"" + label + "\"");
        return moveTo(labelled);
    }
    if (frame.kind != Value::Kind::Integer && frame.kind != Value::Kind::Float)
        fail(at, "go to frame needs a frame's number or label, not " + literal(frame));
    const double n = frame.kind == Value::Kind::Integer ? static_cast<double>(frame.integer) : frame.number;
    if (n < 1 || n > score.frameCount() || n != static_cast<double>(static_cast<int32_t>(n)))
        fail(at, "go to frame " + literal(frame) + ": the score has frames 1 to " + std::to_string(score.frameCount()));
    moveTo(static_cast<int32_t>(n));
}

void XtraHost::goMarker(int32_t offset, Position at) {
    (void)at;
    refhost::Movie& movie = activeMovie();
    refhost::Score& score = movie.score;
    std::vector<int32_t> markers;
    for (int32_t f = 1; f <= score.frameCount(); ++f)
        if (!score.frame(f).label.empty()) markers.push_back(f);
    // The marker at or before the frame; before the first marker, frame 1 stands for one.
    int32_t k = -1;
    for (size_t i = 0; i < markers.size(); ++i)
        if (markers[i] <= movie.playhead()) k = static_cast<int32_t>(i);
    const int32_t target = k + offset;
    if (target < 0) return moveTo(1);
    if (target >= static_cast<int32_t>(markers.size())) return moveTo(movie.playhead());  // no marker after: it stays
    moveTo(markers[static_cast<size_t>(target)]);
}

}  // namespace runner
