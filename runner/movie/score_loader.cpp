// A description's score: its frames (labels, frame scripts, the per-frame form's sprites),
// its sprite spans (a channel's sprite from one frame to another, with its behaviours) and
// the keyframes a frame gives inside a span, written into the reference host's score.
#include <algorithm>
#include <map>

#include "refhost/movie/score.h"
#include "runner/movie/loader_parts.h"

namespace runner::loading {
namespace {

// A score holds at most this many frames, a description's spans and frame scripts included.
constexpr int32_t kMostFrames = 10000;

// The properties a span or a frame's sprite can write into the score. They are repeated in the
// onlyKeys lists of placeSpans and loadScore: a key added there but not here would be accepted in
// a span and then passed over.
const char* const kSpriteKeys[] = {"member", "loc", "forecolor", "backcolor", "ink", "blend"};

bool isSpriteKey(const std::string& key) {
    for (const char* k : kSpriteKeys)
        if (key == k) return true;
    return false;
}

// A sprite property's value as the score keeps it.
pellumor::ScriptValue spriteValue(refhost::World& world, const std::string& property, const json& v,
                                  const std::string& where, std::vector<MemberUse>& uses) {
    if (property == "member") {
        if (!v.is_array() || v.size() != 2) fault(where, "must be [castLib, member]");
        const int32_t cast = integerAt(v[0], where + "[0]", 1, INT32_MAX);
        const int32_t member = integerAt(v[1], where + "[1]", 1, INT32_MAX);
        uses.push_back({where, cast, member});
        return world.memberRef(cast, member);
    }
    if (property == "loc") {
        if (!v.is_array() || v.size() != 2) fault(where, "must be [x, y]");
        return world.point(integerAt(v[0], where + "[0]", INT32_MIN, INT32_MAX), integerAt(v[1], where + "[1]", INT32_MIN, INT32_MAX));
    }
    // The colours are indices of the default palette, as the host's score holds them.
    if (property == "forecolor" || property == "backcolor") return world.integer(integerAt(v, where, 0, 255));
    return world.integer(integerAt(v, where, INT32_MIN, INT32_MAX));
}

// A behaviour's property value: numbers, strings, and lists of them.
Value scriptValue(const json& v, const std::string& where, int depth = 0) {
    // The property's own value is at depth 0, so an item inside 21 lists is refused. The limit
    // bounds the recursion a description can cause.
    if (depth > 20) fault(where, "nested too deeply");
    // Integers are tried before floats: 5 stays an integer and 5.0 becomes a float, while
    // 3000000000 is outside the range given to integerAt and is not turned into a float.
    if (v.is_number_integer()) return Value::integerValue(integerAt(v, where, INT32_MIN, INT32_MAX));
    if (v.is_number_float()) return Value::floatValue(v.get<double>());
    if (v.is_string()) return Value::stringValue(v.get<std::string>());
    if (v.is_array()) {
        List items;
        for (size_t i = 0; i < v.size(); ++i) items.push_back(scriptValue(v[i], where + "[" + std::to_string(i) + "]", depth + 1));
        return Value::listValue(std::move(items));
    }
    fault(where, "must be a number, a string or a list of them");
}

// Builds one behaviour. The caller names the allowed keys, since an entry of frameScripts also
// carries its frame. The path is kept in the behaviour because settleFrameBehaviours later tells
// lists apart by it.
LoadedMovie::Behaviour behaviourAt(const json& item, const std::string& at, int32_t channel, int32_t frame,
                                   std::initializer_list<const char*> keys) {
    onlyKeys(item, at, keys);
    if (!item.contains("script")) fault(at, "needs a \"script\"");
    LoadedMovie::Behaviour behaviour{channel, frame, textAt(item["script"], at + ".script", false), {}, at};
    if (item.contains("properties")) {
        const json& props = item["properties"];
        if (!props.is_object()) fault(at + ".properties", "must be an object of property values");
        for (const auto& p : props.items())
            behaviour.properties.add(Value::symbolValue(p.key()), scriptValue(p.value(), at + ".properties." + p.key()));
    }
    return behaviour;
}

// Adds a list's behaviours, in their order, to those gathered. Each path must end in the
// behaviour's index in brackets: settleFrameBehaviours cuts at the last bracket to get the list's
// path back.
void loadBehaviours(const json& list, const std::string& where, int32_t channel, int32_t frame, Gathered& gathered) {
    if (!list.is_array()) fault(where, "must be a list of behaviours");
    for (size_t b = 0; b < list.size(); ++b)
        gathered.loaded->behaviours.push_back(
            behaviourAt(list[b], where + "[" + std::to_string(b) + "]", channel, frame, {"script", "properties"}));
}

// Reads a channel number from an object key, digit by digit: "12" goes 0, 1, 12, and "01" gives 1.
// An empty key leaves 0, which the range check after the loop refuses.
int32_t channelOf(const std::string& key, const std::string& where, int32_t channels) {
    int32_t channel = 0;
    for (char ch : key) {
        // The size is tested before the multiplication, so channel never goes beyond 100000 * 10 +
        // 9 = 1000009 and a long run of digits cannot overflow 32 bits.
        if (ch < '0' || ch > '9' || channel > 100000) fault(where, "a channel is a number from 1 to " + std::to_string(channels));
        channel = channel * 10 + (ch - '0');
    }
    if (channel < 1 || channel > channels) fault(where, "a channel is a number from 1 to " + std::to_string(channels));
    return channel;
}

// A span that has passed the checks of placeSpans. Frames count from 1, and both start and end
// belong to the span; where is its path in the description, for messages.
struct PlacedSpan {
    int32_t channel;
    int32_t start;
    int32_t end;
    std::string where;
};

// The spans' channels and frames, checked before anything is written: a span inside its
// bounds, and no two of one channel on one frame.
std::vector<PlacedSpan> placeSpans(const json& spans, const std::string& where, int32_t channels) {
    if (!spans.is_array()) fault(where, "must be a list of sprite spans");
    std::vector<PlacedSpan> placed;
    for (size_t i = 0; i < spans.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        const json& span = spans[i];
        onlyKeys(span, at, {"channel", "frames", "member", "loc", "forecolor", "backcolor", "ink", "blend", "behaviors"});
        if (!span.contains("channel")) fault(at, "needs a \"channel\"");
        if (!span.contains("frames")) fault(at, "needs its \"frames\", [first, last]");
        const int32_t channel = integerAt(span["channel"], at + ".channel", 1, channels);
        const json& frames = span["frames"];
        if (!frames.is_array() || frames.size() != 2) fault(at + ".frames", "must be [first, last]");
        const int32_t start = integerAt(frames[0], at + ".frames[0]", 1, kMostFrames);
        const int32_t end = integerAt(frames[1], at + ".frames[1]", 1, kMostFrames);
        if (end < start)
            fault(at + ".frames", "the span ends (frame " + std::to_string(end) + ") before it begins (frame " + std::to_string(start) + ")");
        // Two spans share a frame when each starts no later than the other ends: 1 to 5 and 5 to 8
        // clash at frame 5, 1 to 5 and 6 to 8 do not.
        for (const PlacedSpan& other : placed)
            if (other.channel == channel && start <= other.end && other.start <= end)
                fault(at, "overlaps " + other.where + " in channel " + std::to_string(channel) + " (frames " +
                              std::to_string(other.start) + " to " + std::to_string(other.end) + ")");
        // A span is either placed or refused, so placed[i] stays the span at index i of the
        // description; loadScore pairs them by that index.
        placed.push_back({channel, start, end, at});
    }
    return placed;
}

// The span that covers a frame of a channel, or null. The first match is the only one, as
// placeSpans lets no two overlap. The pointer goes into the caller's vector and holds while that
// is not changed.
const PlacedSpan* spanHolding(const std::vector<PlacedSpan>& spans, int32_t channel, int32_t frame) {
    for (const PlacedSpan& s : spans)
        if (s.channel == channel && s.start <= frame && frame <= s.end) return &s;
    return nullptr;
}

// Whether the channel has an entry in that frame. The bounds are tested first because
// settleFrameBehaviours walks backwards and, from frame 1, asks for frame 0.
bool holds(refhost::Score& score, int32_t channel, int32_t frame) {
    return frame >= 1 && frame <= score.frameCount() && score.frame(frame).channels.count(channel) != 0;
}

// The per-frame form's behaviours belong to the span of the frame they are given in: the run
// of frames the channel holds a sprite in (one list a span).
void settleFrameBehaviours(refhost::Score& score, LoadedMovie& loaded, size_t from, const std::vector<PlacedSpan>& spans) {
    std::map<std::pair<int32_t, int32_t>, std::string> given;
    std::string lastWhere;
    for (size_t i = from; i < loaded.behaviours.size(); ++i) {
        LoadedMovie::Behaviour& b = loaded.behaviours[i];
        // Channel 0 marks a frame script, which stays on the very frame it was given for.
        if (b.channel == 0) continue;
        // Cutting off the behaviour's own index leaves its list's path:
        // .frames[4].sprites.2.behaviors[1] becomes .frames[4].sprites.2.behaviors.
        const std::string list = b.where.substr(0, b.where.rfind('['));
        // A span's behaviours already carry the span's first frame from loadScore, and a frame
        // inside a span cannot give its own.
        if (spanHolding(spans, b.channel, b.frame) != nullptr) continue;
        // Walks back to the start of the run, stopping at an empty frame or one that belongs to a
        // span. With the channel held in frames 3 to 5, behaviours given in frame 5 move to frame
        // 3.
        int32_t start = b.frame;
        while (holds(score, b.channel, start - 1) && spanHolding(spans, b.channel, start - 1) == nullptr) --start;
        b.frame = start;
        // Behaviours of one list find their own path here and pass; a second list for the same run
        // is refused, even when it was given in another frame.
        auto [it, fresh] = given.emplace(std::make_pair(b.channel, start), list);
        if (!fresh && it->second != list)
            fault(list, "the sprite in channel " + std::to_string(b.channel) + " from frame " + std::to_string(start) +
                            " has its behaviours already (" + it->second + "): one span, one list");
    }
}

// Gathers a frame's script as a behaviour of channel 0. The per-frame form and frameScripts share
// the scripted set, so a frame given a script in both is refused.
void loadFrameScript(const json& item, const std::string& at, int32_t frame, std::set<int32_t>& scripted,
                     Gathered* gathered, std::initializer_list<const char*> keys) {
    if (gathered == nullptr) fault(at, "only the first movie's own score may have frame scripts");
    if (!scripted.insert(frame).second) fault(at, "frame " + std::to_string(frame) + " has its script already");
    gathered->loaded->behaviours.push_back(behaviourAt(item, at, 0, frame, keys));
}

}  // namespace

// Checks the spans, sizes the score, then writes the spans, the frames over them, and last the
// labels and frame scripts. The order matters: a keyframe must overwrite what its span wrote, and
// the spans' ends count towards the length that labels are checked against. A null gathered means
// the score may have neither behaviours nor frame scripts; uses and channels are added to for the
// caller.
void loadScore(const json& score, const std::string& where, refhost::World& world, refhost::Score& target,
               std::vector<MemberUse>& uses, std::set<int32_t>& channels, Gathered* gathered) {
    onlyKeys(score, where, {"frames", "spans", "labels", "frameScripts"});
    std::vector<PlacedSpan> spans;
    if (score.contains("spans")) {
        spans = placeSpans(score["spans"], where + ".spans", target.channelCount());
    }
    int32_t count = 0;
    if (score.contains("frames")) {
        const json& frames = score["frames"];
        if (!frames.is_array() || frames.empty()) fault(where + ".frames", "must be a list of one frame or more");
        if (frames.size() > static_cast<size_t>(kMostFrames)) fault(where + ".frames", "more than 10000 frames");
        count = static_cast<int32_t>(frames.size());
    }
    // The score is as long as its longest part: 5 frames and a span ending at 12 give a count of
    // 12. Both are held to kMostFrames, so count is too.
    for (const PlacedSpan& s : spans) count = std::max(count, s.end);
    // Reached with no frames and no spans, or with an empty spans list. Labels and frame scripts
    // would have no frame to stand on, so they are refused; otherwise target is left as it is.
    if (count == 0) {
        for (const char* key : {"labels", "frameScripts"})
            if (score.contains(key)) fault(where + "." + key, "the score has no frames: give its \"frames\" or \"spans\"");
        return;
    }
    // The score only grows here: frames that target already has are kept, yet the labels and frame
    // scripts below are checked against count.
    if (target.frameCount() < count) target.addFrames(count - target.frameCount());
    // Marks where this score's behaviours begin, so that settleFrameBehaviours leaves those
    // gathered earlier alone. It must be taken before the spans and frames add theirs.
    const size_t firstBehaviour = gathered ? gathered->loaded->behaviours.size() : 0;

    // The spans, written into every frame they hold.
    for (size_t i = 0; i < spans.size(); ++i) {
        const PlacedSpan& s = spans[i];
        const json& span = score["spans"][i];
        for (const auto& prop : span.items()) {
            if (!isSpriteKey(prop.key())) continue;
            // Made once for the whole span, so a member is noted in uses once and not for every
            // frame.
            const pellumor::ScriptValue value = spriteValue(world, prop.key(), prop.value(), s.where + "." + prop.key(), uses);
            for (int32_t f = s.start; f <= s.end; ++f) target.putSpriteValue(f, s.channel, prop.key(), value);
        }
        // A span without a member's property still holds its sprite in every frame.
        for (int32_t f = s.start; f <= s.end; ++f)
            if (!target.frame(f).channels.count(s.channel)) target.putSpriteValue(f, s.channel, "ink", world.integer(0));
        if (span.contains("behaviors")) {
            if (gathered == nullptr) fault(s.where + ".behaviors", "only the first movie's own score may have behaviours");
            loadBehaviours(span["behaviors"], s.where + ".behaviors", s.channel, s.start, *gathered);
        }
        if (gathered) gathered->loaded->spans.push_back({s.channel, s.start, s.end});
        channels.insert(s.channel);
    }

    std::set<int32_t> scripted;
    if (score.contains("frames")) {
        const json& frames = score["frames"];
        for (size_t f = 0; f < frames.size(); ++f) {
            const std::string at = where + ".frames[" + std::to_string(f) + "]";
            const json& frame = frames[f];
            onlyKeys(frame, at, {"label", "sprites", "script"});
            const int32_t number = static_cast<int32_t>(f) + 1;
            if (frame.contains("label")) target.frame(number).label = textAt(frame["label"], at + ".label");
            if (frame.contains("script")) loadFrameScript(frame["script"], at + ".script", number, scripted, gathered, {"script", "properties"});
            if (!frame.contains("sprites")) continue;
            const json& sprites = frame["sprites"];
            if (!sprites.is_object()) fault(at + ".sprites", "must be an object of channels");
            std::map<int32_t, std::string> given;
            for (const auto& item : sprites.items()) {
                const std::string sat = at + ".sprites." + item.key();
                const int32_t channel = channelOf(item.key(), sat, target.channelCount());
                // "1" and "01" are one channel: the frame would hold two sprites there.
                const auto [earlier, first] = given.emplace(channel, item.key());
                if (!first) fault(sat, "channel " + std::to_string(channel) + " is given already, as \"" + earlier->second + "\"");
                onlyKeys(item.value(), sat, {"member", "loc", "forecolor", "backcolor", "ink", "blend", "behaviors"});
                // Inside a span the frame is a keyframe: what it gives holds from there to the
                // span's end (or the next keyframe).
                const PlacedSpan* span = spanHolding(spans, channel, number);
                for (const auto& prop : item.value().items()) {
                    if (prop.key() == "behaviors") {
                        if (span != nullptr) fault(sat + ".behaviors", "the sprite's behaviours come with its span, " + span->where);
                        if (gathered == nullptr) fault(sat + ".behaviors", "only the first movie's own score may have behaviours");
                        loadBehaviours(prop.value(), sat + ".behaviors", channel, number, *gathered);
                        continue;
                    }
                    const pellumor::ScriptValue value = spriteValue(world, prop.key(), prop.value(), sat + "." + prop.key(), uses);
                    // Frames come in ascending order, so a later keyframe overwrites the tail of
                    // an earlier one. In a span of 1 to 10 with loc given at 4 and 7, frames 1 to
                    // 3 keep the span's loc, 4 to 6 take the first keyframe's and 7 to 10 the
                    // second's. Properties a keyframe leaves out go on as they were.
                    const int32_t last = span ? span->end : number;
                    for (int32_t k = number; k <= last; ++k) target.putSpriteValue(k, channel, prop.key(), value);
                }
                channels.insert(channel);
            }
        }
    }
    // Comes after the sprites are written, because the walk back reads from target which frames
    // hold the channel.
    if (gathered) settleFrameBehaviours(target, *gathered->loaded, firstBehaviour, spans);

    if (score.contains("labels")) {
        const json& labels = score["labels"];
        if (!labels.is_object()) fault(where + ".labels", "must be an object of labels and their frames");
        for (const auto& item : labels.items()) {
            const std::string at = where + ".labels." + item.key();
            const int32_t frame = integerAt(item.value(), at, 1, INT32_MAX);
            if (frame > count) fault(at, "no frame " + std::to_string(frame) + " (the score has frames 1 to " + std::to_string(count) + ")");
            // Also catches a label the frame was given in the per-frame form, and two names for
            // one frame within labels.
            if (!target.frame(frame).label.empty())
                fault(at, "frame " + std::to_string(frame) + " has the label \"" + target.frame(frame).label + "\" already");
            target.frame(frame).label = item.key();
        }
    }
    if (score.contains("frameScripts")) {
        const json& list = score["frameScripts"];
        if (!list.is_array()) fault(where + ".frameScripts", "must be a list of frame scripts");
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string at = where + ".frameScripts[" + std::to_string(i) + "]";
            if (!list[i].is_object() || !list[i].contains("frame")) fault(at, "needs a \"frame\"");
            const int32_t frame = integerAt(list[i]["frame"], at + ".frame", 1, INT32_MAX);
            if (frame > count)
                fault(at + ".frame", "no frame " + std::to_string(frame) + " (the score has frames 1 to " + std::to_string(count) + ")");
            loadFrameScript(list[i], at, frame, scripted, gathered, {"frame", "script", "properties"});
        }
    }
}

}  // namespace runner::loading
