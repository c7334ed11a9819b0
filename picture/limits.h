#pragma once
// The one place where picture sizes are checked against the decompression-bomb limits.
#include <cstdint>

#include "picture/picture.h"

namespace quorrin {

// True when a width x height picture may be allocated: both sides in 1..kMaxPictureSide and
// the area within kMaxPicturePixels.
bool pictureSizeAllowed(std::int64_t width, std::int64_t height);

// True when frameCount frames of width x height pixels fit in kMaxAnimationBytes.
bool animationSizeAllowed(std::int64_t width, std::int64_t height, std::int64_t frameCount);

// True when declaredUnits (pixels, or decoded bytes) can come out of byteCount bytes of a code
// that expands each byte into at most maxUnitsPerByte units. A header may claim any size; the
// data that must follow it cannot, so a claim far beyond the bytes is a bomb or a stub whose
// pixels would all be invented.
bool carriedByBytes(std::int64_t declaredUnits, std::size_t byteCount, std::int64_t maxUnitsPerByte);

// A frame of the given size, every pixel transparent black; the size must have passed
// pictureSizeAllowed.
PictureFrame blankFrame(int width, int height);

// A frame of the given size whose rows the decoder appends one by one: the pixels' capacity
// is reserved, so nothing is cleared beforehand and a refused file touches no memory.
PictureFrame frameForRows(int width, int height);
// Fills the rows that were not appended with transparent black.
void padMissingRows(PictureFrame& frame);

}  // namespace quorrin
