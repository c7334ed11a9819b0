#pragma once
// The device-independent bitmap inside BMP files and icons: info header, palette and pixels.
#include <cstddef>
#include <optional>

#include "picture/decoders.h"

namespace quorrin {

// A file's bitmap is drawn opaque; an icon's info header gives twice the picture's height, its
// colour rows being followed by a one-bit mask of the transparent pixels, and a 32-bit icon
// carries its own alpha.
enum class DibKind { file, icon };

// dib starts at the info header. pixelsAt: where the pixel rows start within dib, or nullopt
// for directly after the palette.
Picture decodeDib(ByteSpan dib, std::optional<std::size_t> pixelsAt, DibKind kind);

}  // namespace quorrin
