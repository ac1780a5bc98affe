// What the movie answers beyond the view of its casts and sprites: the playhead's moves (go,
// labels and markers), the actorList and updateStage, puppetSprite, the mouse on the stage,
// the timer; and the places a sprite's event reaches after its behaviours.
#include "refhost/movie/movie.h"
#include "refhost/movie/score.h"
#include "runner/session/xtra_host.h"

namespace runner {
namespace {

// Does not return, so the code after a failed check can rely on what was checked.
[[noreturn]] void fail(Position at, const std::string& message) {
    throw ScriptError(ScriptError::Kind::Runtime, at, message);
}

// The clock is read through the view's own property, so the timer and a script's `the
// milliseconds` agree.
int64_t millisecondsOf(MovieView& view, Position at) {
    Value ms;
    view.movieProperty("milliseconds", ms, at);
    return ms.integer;
}

}  // namespace

// The playhead's moves --------------------------------------------------------------------

void XtraHost::moveTo(int32_t frame) {
    if (inBeginSprite_) return;  // as the host: no go while sprites begin
    // While the score plays, the target is only noted in jump_ and the playhead stays where it is;
    // a second go before the jump is taken replaces the first. Otherwise the playhead moves at
    // once.
    if (playing_) jump_ = frame;
    else activeMovie().setPlayhead(frame);
}

void XtraHost::goFrame(const Value& frame, Position at) {
    refhost::Score& score = activeMovie().score;
    if (frame.kind == Value::Kind::String) {
        const std::string label = frame.text();
        const int32_t labelled = score.frameOfLabel(label);
        // frameOfLabel answers 0 for an unknown label, which cannot be mistaken for a frame, as
        // frames count from 1.
        if (labelled == 0) fail(at, "go to frame: no frame is labelled \"" + label + "\"");
        return moveTo(labelled);
    }
    if (frame.kind != Value::Kind::Integer && frame.kind != Value::Kind::Float)
        fail(at, "go to frame needs a frame's number or label, not " + literal(frame));
    const double n = frame.kind == Value::Kind::Integer ? static_cast<double>(frame.integer) : frame.number;
    // The range is tested before the cast, since a double too large for int32_t has no defined
    // conversion. 3.0 passes as frame 3; 3.5 is refused.
    if (n < 1 || n > score.frameCount() || n != static_cast<double>(static_cast<int32_t>(n)))
        fail(at, "go to frame " + literal(frame) + ": the score has frames 1 to " + std::to_string(score.frameCount()));
    moveTo(static_cast<int32_t>(n));
}

// With markers at 5, 10 and 20 and the playhead at 12, k is 1: offset 0 gives 10, 1 gives 20, -1
// gives 5, -2 gives frame 1, and 2 stays at 12.
int32_t XtraHost::markerFrame(int32_t offset) {
    refhost::Movie& movie = activeMovie();
    refhost::Score& score = movie.score;
    std::vector<int32_t> markers;
    for (int32_t f = 1; f <= score.frameCount(); ++f)
        if (!score.frame(f).label.empty()) markers.push_back(f);
    // The marker at or before the frame; before the first marker, frame 1 stands for one.
    int64_t k = -1;
    // Before the first marker k stays -1, so offset 1 leads to the first marker and offset 0 to
    // frame 1.
    for (size_t i = 0; i < markers.size(); ++i)
        if (markers[i] <= movie.playhead()) k = static_cast<int64_t>(i);
    // Added in 64 bits, so a huge offset from a script cannot overflow.
    const int64_t target = k + offset;
    if (target < 0) return 1;
    if (target >= static_cast<int64_t>(markers.size())) return movie.playhead();  // no marker after: it stays
    return markers[static_cast<size_t>(target)];
}

void XtraHost::goMarker(int32_t offset, Position) { moveTo(markerFrame(offset)); }

// Plays inside each other far beyond any movie's: a play that never comes back is an error.
constexpr size_t kMostPlays = 10000;

void XtraHost::playFrame(const Value& frame, Position at) {
    // Left before anything is pushed: moveTo would ignore the move, and a later play done would
    // return from a play that did not happen.
    if (inBeginSprite_) return;
    if (playedFrom_.size() >= kMostPlays) fail(at, "more than " + std::to_string(kMostPlays) + " plays not done");
    // Read before goFrame, which may move the playhead at once, and pushed after it, so a go that
    // fails leaves no frame to return to.
    const int32_t from = activeMovie().playhead();
    goFrame(frame, at);
    playedFrom_.push_back(from);
}

void XtraHost::playDone(Position) {
    if (inBeginSprite_ || playedFrom_.empty()) return;
    const int32_t back = playedFrom_.back();
    playedFrom_.pop_back();
    // The frame to return to is held within the score's present length.
    moveTo(std::min(back, activeMovie().score.frameCount()));
}

// Properties ------------------------------------------------------------------------------

bool XtraHost::movieProperty(const std::string& name, Value& into, Position at) {
    // The view comes first; the names below are reached only when it does not answer.
    if (view_.movieProperty(name, into, at)) return true;
    refhost::Movie& movie = activeMovie();
    refhost::Score& score = movie.score;
    if (name == "framelabel") {
        // A playhead past the end reads the last frame's label. A frame without a label answers
        // the integer 0, not an empty string.
        const int32_t frame = std::min(movie.playhead(), score.frameCount());
        const std::string& label = frame >= 1 ? score.frame(frame).label : std::string();
        return into = label.empty() ? Value::integerValue(0) : Value::stringValue(label), true;
    }
    if (name == "labellist") {
        // Each label followed by a RETURN, in the frames' order.
        std::string list;
        for (int32_t f = 1; f <= score.frameCount(); ++f)
            if (!score.frame(f).label.empty()) list += score.frame(f).label + "\r";
        return into = Value::stringValue(list), true;
    }
    if (name == "actorlist") return into = actorList_, true;
    // In sixtieths of a second: 1500 ms after the start gives 1500 * 60 / 1000 = 90. Multiplying
    // first keeps the fraction of a second that dividing first would drop.
    if (name == "timer") return into = Value::integerValue(static_cast<int32_t>((millisecondsOf(view_, at) - timerStart_) * 60 / 1000)), true;
    int32_t x = -1, y = -1;
    if (name == "mouseh" || name == "mousev" || name == "mouseloc") {
        // Off the stage's window (no virtual desktop): as far off the stage as can be told.
        if (!clicks_.cursor(movie, &x, &y)) x = y = -1;
        if (name == "mouseloc") return into = Value::point(x, y), true;
        return into = Value::integerValue(name == "mouseh" ? x : y), true;
    }
    if (name == "mousedown") return into = Value::integerValue(clicks_.buttonDown() ? 1 : 0), true;
    if (name == "clickon") return into = Value::integerValue(clicks_.clickOn()), true;
    if (name == "clickloc") return into = Value::point(clicks_.clickX(), clicks_.clickY()), true;
    if (name == "rollover") return into = Value::integerValue(clicks_.spriteUnderCursor(movie, stage_)), true;
    return false;
}

bool XtraHost::setMovieProperty(const std::string& name, const Value& to, Position at) {
    if (view_.setMovieProperty(name, to, at)) return true;
    if (name != "actorlist") return false;
    // stepActors dereferences the list without a check, so nothing but a linear list may be
    // stored.
    if (to.kind != Value::Kind::LinearList) fail(at, "the actorList must be a linear list, not " + literal(to));
    actorList_ = to;
    return true;
}

void XtraHost::stepActors(Position at) {
    if (in_ == nullptr) return;
    // The loop runs over a List of its own, because a stepframe handler may set the actorList
    // meanwhile. Entries that are not instances are passed over.
    const List actors = *actorList_.list();
    for (const Value& actor : actors)
        if (actor.kind == Value::Kind::Instance) in_->offer(actor, "stepframe", {}, at);
}

// Commands --------------------------------------------------------------------------------

bool XtraHost::movieCommand(const std::string& name, const std::vector<Value>& args, Value& result, Position at) {
    // The names as the host spells them, for messages.
    static const char* const kSpelled[] = {"label", "marker", "updateStage", "puppetSprite", "startTimer", "rollOver"};
    std::string spelled = name;
    for (const char* s : kSpelled)
        if (fold(s) == name) spelled = s;
    // Must be called before integer(k), which indexes args without a check of its own.
    auto count = [&](size_t least, size_t most) {
        if (args.size() < least || args.size() > most)
            fail(at, spelled + " takes " + std::to_string(least) + (least == most ? "" : " to " + std::to_string(most)) +
                         " argument" + (most == 1 ? "" : "s") + ", not " + std::to_string(args.size()));
    };
    auto integer = [&](size_t k) {
        if (args[k].kind != Value::Kind::Integer)
            fail(at, spelled + ": argument " + std::to_string(k + 1) + " must be an integer, not " + literal(args[k]));
        return args[k].integer;
    };
    refhost::Movie& movie = activeMovie();
    if (name == "label") {
        count(1, 1);
        if (args[0].kind != Value::Kind::String) fail(at, "label needs a label's name, not " + literal(args[0]));
        // An unknown label answers 0 here, where goFrame makes it an error.
        return result = Value::integerValue(movie.score.frameOfLabel(args[0].text())), true;
    }
    if (name == "marker") {
        count(1, 1);
        return result = Value::integerValue(markerFrame(integer(0))), true;
    }
    if (name == "updatestage") {
        count(0, 0);
        // Answers true all the same: the command is known, it just has no effect while sprites
        // begin.
        if (inBeginSprite_) return true;
        // The actors step first, so that what they change is in place when onUpdateStage runs.
        stepActors(at);
        if (onUpdateStage) onUpdateStage(at);
        return true;
    }
    if (name == "puppetsprite") {
        count(2, 2);
        const int32_t channel = integer(0);
        if (channel < 1 || channel > movie.score.channelCount())
            fail(at, "puppetSprite: no sprite " + std::to_string(channel) + " (the score has channels 1 to " +
                         std::to_string(movie.score.channelCount()) + ")");
        stage_.puppet(movie, channel, integer(1) != 0);
        return true;
    }
    if (name == "starttimer") {
        count(0, 0);
        timerStart_ = millisecondsOf(view_, at);
        return true;
    }
    if (name == "rollover") {
        count(1, 1);
        // Compares the given channel with the sprite under the cursor; the property of the same
        // name gives that sprite's number instead.
        return result = Value::integerValue(clicks_.spriteUnderCursor(movie, stage_) == integer(0) ? 1 : 0), true;
    }
    return false;
}

// The places after a sprite's behaviours ---------------------------------------------------

std::vector<Value> XtraHost::placesAfterBehaviours(int32_t channel) {
    std::vector<Value> places;
    refhost::Movie& movie = activeMovie();
    // Member scripts count only when the active movie is the world's own; the frame script below
    // is added regardless.
    if (channel >= 1 && channel <= movie.score.channelCount() && &movie == &world_.movie() && !memberScripts_.empty()) {
        const int32_t frame = std::min(movie.playhead(), movie.score.frameCount());
        // Asked of stage_ rather than the score, so that a member set by a script counts.
        const Value member = fromHost(stage_.value(movie, frame, channel, "member"));
        // The map's key is n[1] and then n[0], the reverse of their order in the value.
        auto it = member.kind == Value::Kind::Member ? memberScripts_.find({member.n[1], member.n[0]}) : memberScripts_.end();
        if (it != memberScripts_.end()) places.push_back(it->second);
    }
    // Comes after the member's script, as the order of the list is the order of the places.
    if (frameScript_.kind == Value::Kind::Instance) places.push_back(frameScript_);
    return places;
}

}  // namespace runner
