// The movie's stage window, made the first time it is asked for.
#include "refhost/movie.h"
#include "refhost/world.h"

namespace refhost {

StageWindow& Movie::stageWindow() {
    if (stage_ == nullptr) stage_ = &world().make<StageWindow>(name());
    return *stage_;
}

pellumor::Result Movie::getStageWindow(pellumor::HostStageWindow** out) {
    if (pellumor::Result r = enter("HostMovie.getStageWindow", name())) return poisonOut(out), r;
    return handOut<pellumor::HostStageWindow>(stageWindow(), out);
}

}  // namespace refhost
