/*
 * Answers getActiveMovie from the activeMovie pointer; a failed enter or a null pointer poisons
 * the out argument before returning the error.
 */
#include "refhost/player.h"

#include "refhost/movie.h"
#include "refhost/world.h"

namespace refhost {

pellumor::Result Player::getActiveMovie(pellumor::HostMovie** out) {
    if (pellumor::Result r = enter("HostPlayer.getActiveMovie")) return poisonOut(out), r;
    if (activeMovie == nullptr) return poisonOut(out), ErrNotFound;
    return handOut<pellumor::HostMovie>(*activeMovie, out);
}

}  // namespace refhost
