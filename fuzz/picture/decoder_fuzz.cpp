// One picture decoder on arbitrary bytes; PICTURE_DECODER names it. Beyond not crashing, a
// decoded picture must be well formed and within the limits.
#include <cstdlib>

#include "picture/decoders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const quorrin::Picture picture = quorrin::PICTURE_DECODER(quorrin::ByteSpan(data, size));
  for (const quorrin::PictureFrame& frame : picture.frames) {
    if (frame.width < 1 || frame.height < 1 || frame.width > quorrin::kMaxPictureSide ||
        frame.height > quorrin::kMaxPictureSide ||
        frame.pixels.size() != static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height))
      std::abort();
  }
  return 0;
}
