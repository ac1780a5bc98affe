/*
 * Makes a movie together with its score and hands that score out.
 */
#include "refhost/movie.h"

#include "refhost/score.h"
#include "refhost/world.h"

namespace refhost {

Movie::Movie(World& world, const std::string& name)
    : HostObject(world, "HostMovie", name), score(world.make<Score>(name)) {}

pellumor::Result Movie::getScore(pellumor::HostScore** out) {
    // A nonzero result from enter goes back before any score is handed out.
    if (pellumor::Result r = enter("HostMovie.getScore", name())) return poisonOut(out), r;
    return handOut<pellumor::HostScore>(score, out);
}

}  // namespace refhost
