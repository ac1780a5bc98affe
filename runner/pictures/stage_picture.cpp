#include "runner/pictures/stage_picture.h"

#include "refhost/movie/movie.h"
#include "refhost/world.h"
#include "runner/pictures/frame_items.h"
#include "runner/pictures/png_file.h"

namespace runner::pictures {

DisplayList stageList(refhost::World& world, refhost::Movie& movie, int32_t frame, StageSprites* stage) {
    DisplayList list(kStageWidth, kStageHeight, stageColorOf(world, movie));
    addFrame(list, world, movie, movie.score, frame, 0, 0, list.whole(), stage);
    return list;
}

bool writeStage(refhost::World& world, refhost::Movie& movie, int32_t frame, const std::string& path,
                std::string* error, StageSprites* stage) {
    return writePng(stageList(world, movie, frame, stage), path, error);
}

}  // namespace runner::pictures
