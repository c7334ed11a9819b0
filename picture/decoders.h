#pragma once
// One decoder per format. Each takes the whole file and gives the decoded picture, or an empty
// one when the bytes are corrupt or too large; none of them reads outside the bytes it is given.
#include <cstdint>
#include <span>

#include "picture/picture.h"

namespace quorrin {

using ByteSpan = std::span<const std::uint8_t>;

Picture decodeJpeg(ByteSpan bytes);
Picture decodePng(ByteSpan bytes);
Picture decodeGif(ByteSpan bytes);
Picture decodeBmp(ByteSpan bytes);
Picture decodeIcon(ByteSpan bytes);
Picture decodePcx(ByteSpan bytes);

}  // namespace quorrin
