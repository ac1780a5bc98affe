#include "methods/methods.h"
#include "methods/movie/score_media.h"
#include "methods/support/arguments.h"
#include "methods/support/cast_argument.h"
#include "methods/support/media_record.h"
#include "script/slot.h"

namespace pellumor::methods {

// Makes the score of the filmloop member of cast 1 at the index of argument 1 the movie's
// score. Answers 0 whatever the host made of it; the movie's score changes only when the
// member gave its score.
Result loopToMovie(ScriptInstance& self, CallInfo& info) {
    SlotGuard<HostCast> cast(self.cast);
    SlotGuard<HostMember> member(self.member);
    if (firstCast(self, self.cast) != kOk) return kOk;
    int32_t index = 0;
    if (integerArgument(self, info, 1, &index) != kOk) return kOk;
    const Result fetched = fill(self.member, [&](HostMember** out) { return self.cast->getMember(index, out); });
    // The record is described whether or not the member came; only a member that came is asked.
    MediaRecord score(self);
    if (score.describe(kScoreLabel, kScoreFormat) != kOk || fetched != kOk) return kOk;
    if (score.get([&](MediaInfo* record) { return self.member->getMedia(record); }) != kOk) return kOk;
    score.handOver([&](MediaInfo* record) { return self.movie->setScoreMedia(record); });
    return kOk;
}

}  // namespace pellumor::methods
