#include "methods/methods.h"
#include "methods/movie/score_media.h"
#include "methods/support/arguments.h"
#include "methods/support/cast_argument.h"
#include "methods/support/media_record.h"
#include "script/slot.h"

namespace pellumor::methods {

// Makes a filmloop member of cast 1 at the index of argument 1 whose score is a copy of the
// movie's. Answers 0 whatever the host made of it. The movie's score is taken first and the
// index read only once cast 1 is there; an argument that is no integer names no index, and
// nothing is made. The score media goes to the member, or back to the host when no member is
// made or fetched.
Result movieToLoop(ScriptInstance& self, CallInfo& info) {
    MediaRecord score(self);
    if (score.describe(kScoreLabel, kScoreFormat) != kOk) return kOk;
    if (score.get([&](MediaInfo* record) { return self.movie->getScoreMedia(record); }) != kOk) return kOk;

    SlotGuard<HostCast> cast(self.cast);
    SlotGuard<HostMember> member(self.member);
    if (firstCast(self, self.cast) != kOk) return kOk;
    int32_t index = 0;
    if (integerArgument(self, info, 1, &index) != kOk) return kOk;
    Symbol filmloop = 0;
    symbolFor(self, kFilmloopType, &filmloop);
    self.cast->createMember(index, filmloop);
    if (fill(self.member, [&](HostMember** out) { return self.cast->getMember(index, out); }) != kOk) return kOk;
    score.handOver([&](MediaInfo* record) { return self.member->setMedia(record); });
    return kOk;
}

}  // namespace pellumor::methods
