// The movie's stage window, made the first time it is asked for.
#include "refhost/core/context.h"
#include "refhost/desktop/windows.h"
#include "refhost/movie/movie.h"

namespace refhost {

StageWindow& Movie::stageWindow() {
    if (stage_ == nullptr) stage_ = &world().make<StageWindow>(name(), newNativeWindow ? newNativeWindow() : 0u);
    return *stage_;
}

pellumor::Result Movie::getStageWindowOp(pellumor::HostStageWindow** out) {
    if (pellumor::Result r = enter("HostMovie.getStageWindow", name())) return poisonOut(out), answer(r);
    return answer(handOut<pellumor::HostStageWindow>(stageWindow(), out));
}

}  // namespace refhost
