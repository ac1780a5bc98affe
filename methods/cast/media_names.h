// The media that saveMedia and readMedia move: a member's composite bytes in one handle.
#pragma once

namespace pellumor::methods {

constexpr char kCompositeLabel[] = "Composite";
constexpr char kHandleFormat[] = "moaHandle";
// The type of the member that readMedia makes.
constexpr char kBitmapType[] = "BITMAP";

}  // namespace pellumor::methods
