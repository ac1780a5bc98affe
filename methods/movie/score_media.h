// A whole score as media: frames, labels and sprite channels in one movable block, as the
// movie and filmloop members give and take it.
#pragma once

namespace pellumor::methods {

constexpr char kScoreLabel[] = "score";
constexpr char kScoreFormat[] = "moahandle";
// The type of the members that hold a score of their own.
constexpr char kFilmloopType[] = "filmloop";

}  // namespace pellumor::methods
