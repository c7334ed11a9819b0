/*
 * Implements the size limits that every decoder checks before allocating, plus helpers that build
 * frames of an already checked size. All sizes are taken as 64-bit values.
 */
#include "picture/limits.h"

namespace quorrin {

bool pictureSizeAllowed(std::int64_t width, std::int64_t height) {
  // The sides are compared first, so the product is only computed for sides between 1 and
  // kMaxPictureSide.
  return width >= 1 && height >= 1 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}

bool animationSizeAllowed(std::int64_t width, std::int64_t height, std::int64_t frameCount) {
  if (!pictureSizeAllowed(width, height) || frameCount < 0) return false;
  // A frame's bookkeeping counts too, or a 1 x 1 animation could ask for millions of frames.
  const std::int64_t frameBytes = width * height * static_cast<std::int64_t>(sizeof(std::uint32_t)) +
                                  static_cast<std::int64_t>(sizeof(PictureFrame));
  // Dividing the byte budget by one frame's cost avoids multiplying by a frame count taken from
  // the file.
  return frameCount <= kMaxAnimationBytes / frameBytes;
}

bool carriedByBytes(std::int64_t declaredUnits, std::size_t byteCount, std::int64_t maxUnitsPerByte) {
  // For example, 1000 bytes at 1024 units per byte allow 1,024,000 pixels.
  return declaredUnits <= static_cast<std::int64_t>(byteCount) * maxUnitsPerByte;
}

PictureFrame blankFrame(int width, int height) {
  PictureFrame frame;
  frame.width = width;
  frame.height = height;
  frame.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);
  return frame;
}

PictureFrame frameForRows(int width, int height) {
  PictureFrame frame;
  frame.width = width;
  frame.height = height;
  frame.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  return frame;
}

void padMissingRows(PictureFrame& frame) {
  // Appends zeros only after the rows already present, leaving decoded rows untouched.
  frame.pixels.resize(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height), 0u);
}

}  // namespace quorrin
