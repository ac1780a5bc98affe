#include <cstdint>

#include "methods/methods.h"
#include "methods/movie/loop_point.h"
#include "methods/movie/score_media.h"
#include "methods/support/arguments.h"
#include "methods/support/cast_argument.h"
#include "methods/support/owned_value.h"
#include "script/slot.h"

namespace pellumor::methods {
namespace {

struct LoopArguments {
    int32_t destination;  // argument 1: where in cast 1 the filmloop is made
    int32_t frames;       // argument 4: frames written, none below 1
    int32_t channel;      // argument 3: the filmloop's channel written
    int32_t shown;        // argument 2: the member of cast 1 the channel shows
};

// Read in this order, each only once the one before it converted: a number that does not
// convert names nothing, and the method ends with its code before anything is made.
Result readArguments(ScriptInstance& self, const CallInfo& info, LoopArguments* a) {
    if (Result r = integerArgument(self, info, 1, &a->destination)) return r;
    if (Result r = integerArgument(self, info, 4, &a->frames)) return r;
    if (Result r = integerArgument(self, info, 3, &a->channel)) return r;
    return integerArgument(self, info, 2, &a->shown);
}

// Writes the frames into the open score in the score slot. Answers the code of the channel's
// sprite fetch (then no update is begun), of making one of the three values set on every
// frame, or of beginning the update; 0 once the frames are written. The sprite is released
// before the values, the values in the order member, foreground, background.
Result writeFrames(ScriptInstance& self, const LoopArguments& a) {
    Symbol memberProperty = 0;
    Symbol locProperty = 0;
    Symbol foreProperty = 0;
    Symbol backProperty = 0;
    symbolFor(self, "member", &memberProperty);
    symbolFor(self, "loc", &locProperty);
    symbolFor(self, "forecolor", &foreProperty);
    symbolFor(self, "backcolor", &backProperty);

    OwnedValue background(self.values);
    OwnedValue foreground(self.values);
    OwnedValue shownMember(self.values);
    const MemberRef ref = {1, a.shown};
    if (Result r = shownMember.make([&](ScriptValue* out) { return self.media->memberRefToValue(&ref, out); }))
        return r;
    if (Result r = background.make([&](ScriptValue* out) { return self.values->fromInteger(0, out); })) return r;
    if (Result r = foreground.make([&](ScriptValue* out) { return self.values->fromInteger(255, out); })) return r;
    HostPoint point = {kLoopStart, kLoopStart};

    SlotGuard<HostSprite> sprite(self.sprite);
    if (Result r = fill(self.sprite, [&](HostSprite** out) { return self.score->getSprite(a.channel, out); }))
        return r;
    if (Result r = self.score->beginUpdate()) return r;
    // A property the sprite refuses in one frame does not stop the loop.
    for (int32_t k = 0; k < a.frames; ++k) {
        OwnedValue loc(self.values);
        const bool located = loc.make([&](ScriptValue* out) { return self.values->fromPoint(&point, out); }) == kOk;
        self.sprite->setProp(memberProperty, shownMember.get());
        if (located) self.sprite->setProp(locProperty, loc.get());
        self.sprite->setProp(foreProperty, foreground.get());
        self.sprite->setProp(backProperty, background.get());
        self.score->updateFrame();
        point.x = nextLoopCoordinate(point.x);
        point.y = nextLoopCoordinate(point.y);
    }
    self.score->endUpdate();
    return kOk;
}

}  // namespace

// Makes a filmloop member of cast 1 and writes into its own score a run of frames in which one
// channel shows a member of cast 1, moving from (200, 200) by 5 right and down each frame, with
// forecolor 255 and backcolor 0. The member's score takes the movie's place in the score slot,
// and Call releases it; no score operation is made on a score that was not obtained, and none
// outside openScore and closeScore.
Result makeLoop(ScriptInstance& self, CallInfo& info) {
    SlotGuard<HostCast> cast(self.cast);
    SlotGuard<HostMember> member(self.member);
    if (Result r = firstCast(self, self.cast)) return r;
    LoopArguments a = {};
    if (Result r = readArguments(self, info, &a)) return r;
    Symbol filmloop = 0;
    symbolFor(self, kFilmloopType, &filmloop);
    self.cast->createMember(a.destination, filmloop);
    if (Result r = fill(self.member, [&](HostMember** out) { return self.cast->getMember(a.destination, out); }))
        return r;
    // The movie's score goes before the member's is asked for; a member that gives none leaves
    // the slot empty, and nothing of either score is used again.
    releaseSlot(self.score);
    if (Result r = fill(self.score, [&](HostScore** out) { return self.member->getScore(out); })) return r;

    if (Result r = self.score->openScore()) return r;
    const Result result = writeFrames(self, a);
    self.score->closeScore();
    return result;
}

}  // namespace pellumor::methods
