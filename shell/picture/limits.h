#pragma once
// The one place where picture sizes are checked against the decompression-bomb limits.
#include <cstdint>

#include "shell/picture/picture.h"

namespace quorrin {

// True when a width x height picture may be allocated: both sides in 1..maxPictureSide and
// the area within maxPicturePixels.
bool pictureSizeAllowed(std::int64_t width, std::int64_t height);

// True when frameCount frames of width x height pixels fit in maxAnimationBytes.
bool animationSizeAllowed(std::int64_t width, std::int64_t height, std::int64_t frameCount);

// A frame of the given size, every pixel transparent black; the size must have passed
// pictureSizeAllowed.
PictureFrame blankFrame(int width, int height);

// A frame of the given size whose rows the decoder appends one by one: the pixels' capacity
// is reserved, so nothing is cleared beforehand and a refused file touches no memory.
PictureFrame frameForRows(int width, int height);
// Fills the rows that were not appended with transparent black.
void padMissingRows(PictureFrame& frame);

}  // namespace quorrin
