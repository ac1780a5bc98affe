// The movie as the script sees it: sprites, members and casts of the reference host's active
// movie, and the movie's and the player's properties. It reads and writes the very model the
// library reads and changes (no copy): a member createMem made is there at once. Sprites are
// the stage's (stage_sprites.h): what a script sets holds for the sprite's span, over the
// score the library reads and changes.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "refhost/world.h"
#include "runner/language/position.h"
#include "runner/language/value.h"
#include "runner/movie/stage_sprites.h"
#include "runner/xtra/value_bridge.h"

namespace runner {

class MovieView {
public:
    MovieView(refhost::World& world, ValueBridge& bridge, StageSprites& stage);

    // As Environment's (names folded).
    bool movieProperty(const std::string& name, Value& into, Position at);
    Value findMember(const Value& which, const Value& castLib, Position at);
    Value findCastLib(const Value& which, Position at);
    bool referenceProperty(const Value& of, const std::string& name, Value& into, Position at);
    bool setReferenceProperty(const Value& of, const std::string& name, const Value& to, Position at);
    // the stageColor, set.
    bool setMovieProperty(const std::string& name, const Value& to, Position at);
    int32_t castLibCount(Position at);
    int32_t memberCount(const Value& castLib, Position at);
    // The milliseconds from now on count the virtual desktop's pauses alone (--seed).
    void fixClock() { fixedClock_ = true; }

private:
    refhost::Movie& movie(Position at) const;
    refhost::Cast& cast(int32_t number, Position at) const;
    int32_t castNumber(const Value& castLib, Position at) const;
    // The frame a sprite shows: the playhead's (the last frame's when the score is shorter).
    int32_t spriteFrame(refhost::Movie& m) const;
    int32_t spriteChannel(const Value& sprite, refhost::Movie& m, Position at) const;
    bool spriteProperty(const Value& sprite, const std::string& name, Value& into, Position at);
    bool setSpriteProperty(const Value& sprite, const std::string& name, const Value& to, Position at);
    bool memberProperty(const Value& member, const std::string& name, Value& into, Position at);
    bool setMemberProperty(const Value& member, const std::string& name, const Value& to, Position at);
    // A shape's shapeType (#rect, #oval) and filled.
    bool setShape(const Value& member, const std::string& name, const Value& to, Position at);
    // A sprite's rect and its sides, width and height (movie_view_geometry.cpp), a member's,
    // the stage's rectangle (the stageLeft, ...).
    static bool isGeometry(const std::string& name);
    Value spriteGeometry(refhost::Movie& m, int32_t channel, const std::string& name);
    void setSpriteGeometry(refhost::Movie& m, int32_t channel, const std::string& name, const Value& to,
                           const std::string& what, Position at);
    Value memberGeometry(const refhost::Member* member, const std::string& name);
    bool stageRect(const std::string& name, Value& into, Position at);
    // A sprite's color and bgColor (movie_view_colors.cpp): an rgb colour a script set, else
    // its foreColor's or backColor's palette colour; and their sets.
    Value spriteColor(refhost::Movie& m, int32_t channel, bool fore);
    void setSpriteColor(refhost::Movie& m, int32_t channel, const std::string& name, const Value& to,
                        const std::string& what, Position at);
    // Milliseconds since the run began: real time, and the time the virtual desktop's pauses
    // stood for (SimulateClick's 50 ms take no real time there); with a fixed clock, the
    // pauses alone.
    int64_t milliseconds() const;

    refhost::World& world_;
    ValueBridge& bridge_;
    StageSprites& stage_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    bool fixedClock_ = false;
    uint64_t desktopAtStart_ = 0;
};

}  // namespace runner
