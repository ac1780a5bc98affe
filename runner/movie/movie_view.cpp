/*
 * Answers a script's reads and writes of movie, castLib, member and sprite properties by going to
 * the host's live model. A lookup first turns a number or name into a castLib or member reference;
 * a property call then picks its handler by the reference's kind, checks the reference again
 * against the active movie and converts the value through the bridge. Sprite values pass through
 * the stage, while member properties are written straight to the member. A handler returns false
 * for a property it does not know and throws a script error at the given position for a bad value
 * or reference.
 */
#include "runner/movie/movie_view.h"

#include "refhost/movie/cast.h"
#include "refhost/movie/movie.h"
#include "refhost/movie/score.h"
#include "refhost/player/player.h"
#include "runner/language/limits.h"

namespace runner {
namespace {

using K = Value::Kind;

// Marked noreturn so that functions returning a value can end in a call to it.
[[noreturn]] void fail(Position at, const std::string& message) {
    throw ScriptError(ScriptError::Kind::Runtime, at, message);
}

// Member numbers of the casts after the first count on from 65536 a cast, as the host's
// `.number` gives them: member 1 of castLib 2 is 65537.
constexpr int32_t kMembersPerCast = 65536;

// The sprite properties the score stores, by the names scripts use (folded).
const char* storedSpriteProperty(const std::string& name) {
    // Returns the table's own literal, not a pointer into name, so the result stays valid after
    // the argument is gone; null means the score stores no such property.
    static const char* const names[] = {"member", "loc", "forecolor", "backcolor", "ink", "blend"};
    for (const char* n : names)
        if (name == n) return n;
    return nullptr;
}

bool sameName(const std::string& a, const std::string& b) { return fold(a) == fold(b); }

// A text or field member: one that holds a text.
bool holdsText(const refhost::Member& member) {
    const std::string type = fold(member.typeName());
    return type == "text" || type == "field";
}

// A sprite property as the host spells it, for messages.
std::string spelledSpriteProperty(const std::string& name) {
    // The name comes in folded, so each spelling is folded for the comparison: "loch" comes back
    // as "locH". Names outside the table, such as "ink", come back as they were given.
    static const char* const names[] = {"locH", "locV", "foreColor", "backColor", "bgColor"};
    for (const char* n : names)
        if (fold(n) == name) return n;
    return name;
}

}  // namespace

MovieView::MovieView(refhost::World& world, ValueBridge& bridge, StageSprites& stage)
    : world_(world), bridge_(bridge), stage_(stage) {
#if !defined(_WIN32)
    // The desktop's clock is read once here as the base for milliseconds(), so pauses before this
    // view existed are not counted.
    desktopAtStart_ = world_.desktop().now();
#endif
}

refhost::Movie& MovieView::movie(Position at) const {
    // Asked for again on each call and never kept, so after a change of movie the next property
    // access works on the new one.
    refhost::Movie* m = world_.player().activeMovie;
    if (m == nullptr) fail(at, "no movie is playing");
    return *m;
}

refhost::Cast& MovieView::cast(int32_t number, Position at) const {
    refhost::Movie& m = movie(at);
    // CastLibs count from 1 to castCount. The methods here that take a castLib number from a
    // script rely on this check before they use it.
    if (number < 1 || number > m.castCount())
        fail(at, "no castLib " + std::to_string(number) + " (the movie has " + std::to_string(m.castCount()) + ")");
    return m.cast(number);
}

int32_t MovieView::castNumber(const Value& castLib, Position at) const {
    refhost::Movie& m = movie(at);
    // An integer and a castLib reference both carry the number in n[0]. It is checked even for a
    // reference, which may have been made while a movie with more casts was active.
    if (castLib.kind == K::Integer || castLib.kind == K::CastLib) {
        cast(castLib.n[0], at);
        return castLib.n[0];
    }
    if (castLib.kind == K::String) {
        // The first cast with the name wins when several share it. An empty name matches none, so
        // a cast without a name cannot be found this way.
        for (int32_t i = 1; i <= m.castCount(); ++i)
            if (!castLib.text().empty() && sameName(m.cast(i).castName(), castLib.text())) return i;
        fail(at, "no castLib " + literal(castLib));
    }
    fail(at, "a castLib is named by its number or its name, not " + literal(castLib));
}

bool MovieView::movieProperty(const std::string& name, Value& into, Position at) {
    if (name == "platform") return into = Value::stringValue("Windows,32"), true;
    if (stageRect(name, into, at)) return true;
    if (name == "milliseconds") return into = Value::integerValue(static_cast<int32_t>(milliseconds())), true;
    // Ticks are sixtieths of a second. Multiplying before dividing keeps the part below a second:
    // 50 ms gives 3 ticks, where dividing first would give 0.
    if (name == "ticks") return into = Value::integerValue(static_cast<int32_t>(milliseconds() * 60 / 1000)), true;
    // From here on a movie is needed, and movie() throws when none is playing. Properties that do
    // not depend on one belong above this line.
    refhost::Movie& m = movie(at);
    if (name == "frame") return into = Value::integerValue(m.playhead()), true;
    if (name == "stagecolor") return into = bridge_.fromHost(m.properties().value(world_.symbol("stageColor"))), true;
    if (name == "lastframe") return into = Value::integerValue(m.score.frameCount()), true;
    if (name == "moviename") return into = Value::stringValue(m.name()), true;
    if (name == "moviepath") {
        // The movie's folder with the separator after it, as the host gives it.
#if defined(_WIN32)
        const char separator = '\\';
#else
        const char separator = '/';
#endif
        std::string path = m.folder;
        // A separator is added only where one is lacking: "/games/bird" becomes "/games/bird/",
        // and a folder already ending in either slash is kept. An empty folder stays empty, since
        // a lone separator would name the root.
        if (!path.empty() && path.back() != '/' && path.back() != '\\') path += separator;
        return into = Value::stringValue(path), true;
    }
    return false;
}

bool MovieView::setMovieProperty(const std::string& name, const Value& to, Position at) {
    // Other names are left to the caller by returning false, before the value is looked at.
    if (name != "stagecolor") return false;
    if (to.kind != K::Integer || to.integer < 0 || to.integer > 255)
        fail(at, "the stageColor is a palette index from 0 to 255, not " + literal(to));
    refhost::Movie& m = movie(at);
    const pellumor::ScriptValue value = bridge_.toHost(to, at);
    m.properties().put(world_.symbol("stageColor"), value);
    // The value toHost made is released here after the put; the same three steps, convert, put and
    // release, recur wherever a member property is set.
    world_.store().release(value);
    return true;
}

int64_t MovieView::milliseconds() const {
    int64_t ms = fixedClock_ ? 0 : std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started_).count();
#if !defined(_WIN32)
    // Added even when the clock is fixed, so simulated pauses still move a script's timing
    // forward.
    ms += static_cast<int64_t>(world_.desktop().now() - desktopAtStart_);
#endif
    return ms;
}

Value MovieView::findCastLib(const Value& which, Position at) { return Value::castLib(castNumber(which, at)); }

Value MovieView::findMember(const Value& which, const Value& castLib, Position at) {
    // Handed back unchecked, so a reference to an empty slot or to no member passes through. A
    // member given together with a castLib is not accepted and ends at the last fail.
    if (which.kind == K::Member && castLib.isVoid()) return which;
    if (which.kind == K::Integer) {
        int32_t number = which.integer;
        int32_t castIndex = castLib.isVoid() ? 1 : castNumber(castLib, at);
        // member(65537) is member 1 of castLib 2, as `.number` counts.
        if (castLib.isVoid() && number > kMembersPerCast) {
            // Taking 1 off before dividing keeps the last slot in its own cast: 131072 gives
            // castLib 2, member 65536, where a plain division would give castLib 3, member 0. With
            // an explicit castLib the number is not split.
            castIndex = (number - 1) / kMembersPerCast + 1;
            number = (number - 1) % kMembersPerCast + 1;
        }
        if (number < 1) fail(at, "member numbers start at 1, not " + std::to_string(which.integer));
        // Only the castLib has to exist. The slot may be empty, and the reference is still made,
        // unlike a lookup by name, which needs a member to be there.
        cast(castIndex, at);
        return Value::member(number, castIndex);
    }
    if (which.kind == K::String) {
        refhost::Movie& m = movie(at);
        const int32_t first = castLib.isVoid() ? 1 : castNumber(castLib, at);
        // Without a castLib the search runs through the casts in order and the first match wins,
        // so a name in castLib 1 hides the same name in castLib 2. An empty name skips the loop
        // and fails.
        const int32_t last = castLib.isVoid() ? m.castCount() : first;
        for (int32_t c = first; c <= last && !which.text().empty(); ++c)
            for (int32_t index : m.cast(c).usedIndices())
                if (sameName(m.cast(c).member(index)->memberName(), which.text())) return Value::member(index, c);
        fail(at, "no member " + literal(which) + (castLib.isVoid() ? "" : " in castLib " + literal(castLib)));
    }
    fail(at, "a member is named by its number or its name, not " + literal(which));
}

bool MovieView::referenceProperty(const Value& of, const std::string& name, Value& into, Position at) {
    switch (of.kind) {
        case K::Sprite: return spriteProperty(of, name, into, at);
        case K::Member: return memberProperty(of, name, into, at);
        case K::Stage: {
            // Listed in the order Value::rect takes them, left, top, right, bottom, so changing
            // the order here would swap the rectangle's sides.
            static const char* const sides[] = {"stageleft", "stagetop", "stageright", "stagebottom"};
            int32_t rect[4];
            for (int k = 0; k < 4; ++k) {
                Value side;
                stageRect(sides[k], side, at);
                rect[k] = side.integer;
            }
            if (name == "rect") return into = Value::rect(rect[0], rect[1], rect[2], rect[3]), true;
            return false;
        }
        case K::CastLib: {
            // Checked on each read because the reference holds just a number, which the active
            // movie may not have.
            refhost::Cast& c = cast(of.n[0], at);
            if (name == "name") return into = Value::stringValue(c.castName()), true;
            if (name == "number") return into = Value::integerValue(of.n[0]), true;
            if (name == "filename") return into = Value::stringValue(c.path()), true;
            return false;
        }
        default: return false;
    }
}

bool MovieView::setReferenceProperty(const Value& of, const std::string& name, const Value& to, Position at) {
    switch (of.kind) {
        case K::Sprite: return setSpriteProperty(of, name, to, at);
        case K::Member: return setMemberProperty(of, name, to, at);
        default: return false;  // a castLib's are read-only here
    }
}

bool MovieView::setShape(const Value& member, const std::string& name, const Value& to, Position at) {
    // The test for a number below 1 comes before cast(), so member 0 of castLib 0 gets the message
    // that it is no shape, not one about a missing castLib.
    refhost::Member* found = member.n[0] >= 1 ? cast(member.n[1], at).member(member.n[0]) : nullptr;
    if (found == nullptr || fold(found->typeName()) != "shape") fail(at, literal(member) + " is no shape: it has no " + name);
    const bool filled = name == "filled";
    if (filled && to.kind != K::Integer) fail(at, "a shape's filled is TRUE or FALSE, not " + literal(to));
    if (!filled && (to.kind != K::Symbol || (fold(to.text()) != "rect" && fold(to.text()) != "oval")))
        fail(at, "a shape's shapeType is #rect or #oval here, not " + literal(to));
    // Stored in one normal form: any nonzero integer becomes 1, and the symbol is folded, so #Oval
    // is stored as #oval.
    const Value stored = filled ? Value::integerValue(to.integer != 0) : Value::symbolValue(fold(to.text()));
    const pellumor::ScriptValue value = bridge_.toHost(stored, at);
    found->properties().put(world_.symbol(filled ? "filled" : "shapeType"), value);
    world_.store().release(value);
    return true;
}

int32_t MovieView::castLibCount(Position at) { return movie(at).castCount(); }

int32_t MovieView::memberCount(const Value& castLib, Position at) {
    const std::vector<int32_t> used = cast(castNumber(castLib, at), at).usedIndices();
    // This is the last used slot's number, not how many slots are filled: with members in slots 1,
    // 2 and 9 it gives 9. A script counting from 1 to it must therefore expect empty slots.
    return used.empty() ? 0 : used.back();
}

// With the playhead at 12 in a score of 10 frames, sprites are read from frame 10.
int32_t MovieView::spriteFrame(refhost::Movie& m) const { return std::min(m.playhead(), m.score.frameCount()); }

int32_t MovieView::spriteChannel(const Value& sprite, refhost::Movie& m, Position at) const {
    const int32_t channel = sprite.n[0];
    // Sprite reads and writes both come through here before they touch the stage, so the stage is
    // not asked about a channel the score lacks.
    if (channel < 1 || channel > m.score.channelCount())
        fail(at, "no sprite " + std::to_string(channel) + " (the score has channels 1 to " +
                     std::to_string(m.score.channelCount()) + ")");
    return channel;
}

bool MovieView::spriteProperty(const Value& sprite, const std::string& name, Value& into, Position at) {
    refhost::Movie& m = movie(at);
    const int32_t channel = spriteChannel(sprite, m, at);
    if (name == "visible") return into = Value::integerValue(stage_.visible(m, channel) ? 1 : 0), true;
    if (name == "puppet") return into = Value::integerValue(stage_.isPuppet(m, channel) ? 1 : 0), true;
    if (isGeometry(name)) return into = spriteGeometry(m, channel, name), true;
    if (name == "color" || name == "bgcolor") return into = spriteColor(m, channel, name == "color"), true;
    // locH and locV are not stored by themselves: they are the two halves of loc. For a loc of
    // point(30, 40), locH reads n[0], 30, and locV reads n[1], 40.
    const bool part = name == "loch" || name == "locv";
    const char* stored = part ? "loc" : storedSpriteProperty(name);
    if (stored == nullptr) return false;
    // Read through the stage and not from the score, so that a value a script has set is seen
    // before the score's own.
    into = bridge_.fromHost(stage_.value(m, spriteFrame(m), channel, stored));
    // An empty channel shows no member: the host's reference to none.
    if (into.isVoid() && name == "member") into = Value::member(0, 0);
    if (part) into = Value::integerValue(into.n[name == "loch" ? 0 : 1]);
    return true;
}

bool MovieView::setSpriteProperty(const Value& sprite, const std::string& name, const Value& to, Position at) {
    refhost::Movie& m = movie(at);
    const int32_t channel = spriteChannel(sprite, m, at);
    // Made up front because the messages below, and those of the colour and geometry setters, name
    // the sprite and property with it.
    const std::string what = "sprite " + std::to_string(channel) + "'s " + spelledSpriteProperty(name);
    Value stored = to;
    std::string property = name;
    if (name == "loch" || name == "locv") {
        if (to.kind != K::Integer) fail(at, what + " must be an integer, not " + literal(to));
        // The current loc is read first so that the other coordinate survives. With loc at
        // point(30, 40), setting locV to 50 stores point(30, 50) under "loc".
        spriteProperty(sprite, "loc", stored, at);
        stored.n[name == "loch" ? 0 : 1] = to.integer;
        property = "loc";
    } else if (name == "color" || name == "bgcolor" || name == "forecolor" || name == "backcolor") {
        // Repeated here and for geometry because these two branches return before the shared frame
        // check further down.
        if (m.score.frameCount() < 1) fail(at, "the score has no frame for " + what);
        setSpriteColor(m, channel, name, to, what, at);
        return true;
    } else if (isGeometry(name)) {
        if (m.score.frameCount() < 1) fail(at, "the score has no frame for " + what);
        setSpriteGeometry(m, channel, name, to, what, at);
        return true;
    } else if (name == "visible" || name == "puppet") {
        if (to.kind != K::Integer) fail(at, what + " must be TRUE or FALSE, not " + literal(to));
    } else if (name == "loc") {
        if (to.kind != K::Point) fail(at, what + " must be a point, not " + literal(to));
    } else if (name == "member") {
        if (to.kind != K::Member) fail(at, what + " must be a member, not " + literal(to));
        // Called for its check alone: a castLib the movie lacks throws, while an empty slot in an
        // existing one is accepted.
        cast(to.n[1], at);
    } else if (storedSpriteProperty(name) != nullptr) {
        // The other stored names were taken by earlier branches, so this one is left with ink and
        // blend.
        if (to.kind != K::Integer) fail(at, what + " must be an integer, not " + literal(to));
    } else {
        return false;
    }
    // Placed after the type checks, so a wrong value is reported first even when the score is
    // empty. It also covers visible and puppet, which need a frame like the rest.
    if (m.score.frameCount() < 1) fail(at, "the score has no frame for " + what);
    if (name == "visible") {
        stage_.setVisible(m, channel, to.integer != 0);
        return true;
    }
    if (name == "puppet") {
        stage_.puppet(m, channel, to.integer != 0);
        return true;
    }
    // The stage holds it for the sprite's span; the score keeps its own.
    stage_.set(m, channel, property, bridge_.toHost(stored, at));
    return true;
}

bool MovieView::memberProperty(const Value& member, const std::string& name, Value& into, Position at) {
    const int32_t castIndex = member.n[1], index = member.n[0];
    // (member 0 of castLib 0), what an empty channel shows, is no member of any cast.
    const bool none = castIndex == 0 && index == 0;
    // Null stands for no member here: an empty slot, a number below 1 or the reference to none.
    // Each property below decides what that means: name gives "", type gives #empty, and text or
    // filled throws.
    const refhost::Member* found = none || index < 1 ? nullptr : cast(castIndex, at).member(index);
    // Needed for numbers below 1, where the lookup above never reaches cast(): a reference into a
    // castLib the movie lacks then still throws.
    if (!none) cast(castIndex, at);
    if (name == "name") return into = Value::stringValue(found ? found->memberName() : ""), true;
    if (name == "comments") {
        into = found ? bridge_.fromHost(found->properties().value("comments")) : Value();
        // A member without comments, like an empty slot, reads as an empty string and not as void,
        // so scripts can treat the result as text.
        if (into.isVoid()) into = Value::stringValue("");
        return true;
    }
    // The reverse of the split in findMember: member 3 of castLib 2 gives 1 * 65536 + 3 = 65539,
    // and member(65539) leads back to it. The reference to none gives 0.
    if (name == "number") return into = Value::integerValue(none ? 0 : (castIndex - 1) * kMembersPerCast + index), true;
    if (name == "membernum") return into = Value::integerValue(index), true;
    if (name == "castlibnum") return into = Value::integerValue(castIndex), true;
    if (isGeometry(name)) return into = memberGeometry(found, name), true;
    if (name == "shapetype" || name == "filled") {
        if (found == nullptr || fold(found->typeName()) != "shape") fail(at, literal(member) + " is no shape: it has no " + name);
        into = bridge_.fromHost(found->properties().value(name == "filled" ? "filled" : "shapeType"));
        return true;
    }
    if (name == "text") {
        if (found == nullptr || !holdsText(*found)) fail(at, literal(member) + " is no text or field member: it has no text");
        // The library may have set a text no script text may be: refused, not cut.
        const refhost::ValueEntry* text = world_.store().find(found->properties().value("text"));
        // The length is read from the host's own entry before the bridge converts the text, so an
        // overlong one never becomes a script value.
        if (text != nullptr && text->type == refhost::ValueType::String && text->text.size() > Limits{}.maxText)
            fail(at, "the text of " + literal(member) + " is longer than a script's texts may be (" +
                         std::to_string(text->text.size()) + " bytes)");
        into = bridge_.fromHost(found->properties().value("text"));
        // A text member whose text was never set, or is not a string, reads as an empty string.
        if (into.kind != K::String) into = Value::stringValue("");
        return true;
    }
    if (name == "type") {
        // The player's spelling of the type (#filmLoop), whichever spelling made the member.
        std::string type = "empty";
        if (found) {
            const refhost::MemberType* known = refhost::findMemberType(world_.player().memberTypes, found->typeName());
            // A type the player does not list falls back to the member's own type name, so it
            // still reads as a symbol.
            type = known ? known->symbol : found->typeName();
        }
        return into = Value::symbolValue(type), true;
    }
    return false;
}

bool MovieView::setMemberProperty(const Value& member, const std::string& name, const Value& to, Position at) {
    // Goes first because shape properties take an integer or a symbol, which the string check
    // below would refuse.
    if (name == "shapetype" || name == "filled") return setShape(member, name, to, at);
    // Unknown names leave before the value is checked, so the caller hears that the property is
    // not settable here and not that a string was expected.
    if (name != "name" && name != "comments" && name != "text") return false;
    if (to.kind != K::String) fail(at, "a member's " + name + " must be a string, not " + literal(to));
    // As in setShape, a number below 1 skips cast(), so the reference to none is reported as empty
    // and not as a missing castLib.
    refhost::Member* found = member.n[0] >= 1 ? cast(member.n[1], at).member(member.n[0]) : nullptr;
    if (found == nullptr) fail(at, literal(member) + " is empty: it has no " + name + " to set");
    if (name == "name") {
        // The name is the member's own and not an entry in its property list, so it is changed
        // through rename and needs no host value.
        found->rename(to.text());
        return true;
    }
    // Comments may be set on a member of any type; text is limited to those that hold one,
    // matching what memberProperty will read back.
    if (name == "text" && !holdsText(*found)) fail(at, literal(member) + " is no text or field member: it has no text");
    const pellumor::ScriptValue value = bridge_.toHost(to, at);
    found->properties().put(world_.symbol(name), value);
    world_.store().release(value);
    return true;
}

}  // namespace runner
