#include "picture/byte_reader.h"
#include "picture/dib.h"

namespace quorrin {

namespace {
constexpr std::size_t kFileHeaderSize = 14;
}

Picture decodeBmp(ByteSpan bytes) {
  ByteReader reader(bytes);
  reader.skip(10);  // "BM", file size, reserved
  const std::uint32_t pixelOffset = reader.u32();
  if (reader.failed()) return {};
  // An offset inside the file header is meaningless; the rows then follow the palette.
  const std::optional<std::size_t> pixelsAt = pixelOffset >= kFileHeaderSize
                                                  ? std::optional<std::size_t>(pixelOffset - kFileHeaderSize)
                                                  : std::nullopt;
  return decodeDib(bytes.subspan(kFileHeaderSize), pixelsAt, DibKind::file);
}

}  // namespace quorrin
