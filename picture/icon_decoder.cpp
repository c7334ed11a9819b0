// Icons and cursors: a directory of images, of which the largest (then the deepest) is shown.
// An image is either a bitmap without file header, with its transparency mask, or a PNG file.
#include <algorithm>
#include <vector>

#include "picture/byte_reader.h"
#include "picture/dib.h"

namespace quorrin {
namespace {

// Images tried before giving up, so that a directory of many broken entries stays cheap.
constexpr std::size_t kMaxIconAttempts = 8;

struct IconEntry {
  int area;
  int bitCount;
  std::uint32_t size;
  std::uint32_t offset;
};

std::vector<IconEntry> readDirectory(ByteSpan bytes) {
  ByteReader reader(bytes, 4);
  const std::uint16_t count = reader.u16();
  std::vector<IconEntry> entries;
  for (std::uint16_t i = 0; i < count; ++i) {
    const int width = reader.u8(), height = reader.u8();
    reader.skip(4);  // colour count, reserved, planes or hot spot x
    const int bitCount = reader.u16();
    const std::uint32_t size = reader.u32(), offset = reader.u32();
    if (reader.failed()) break;
    entries.push_back({(width ? width : 256) * (height ? height : 256), bitCount, size, offset});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const IconEntry& a, const IconEntry& b) {
    return a.area != b.area ? a.area > b.area : a.bitCount > b.bitCount;
  });
  return entries;
}

bool isPng(ByteSpan image) {
  static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  return image.size() >= sizeof kSignature &&
         std::equal(kSignature, kSignature + sizeof kSignature, image.begin());
}

}  // namespace

Picture decodeIcon(ByteSpan bytes) {
  const std::vector<IconEntry> entries = readDirectory(bytes);
  for (std::size_t i = 0; i < entries.size() && i < kMaxIconAttempts; ++i) {
    const IconEntry& entry = entries[i];
    if (entry.offset >= bytes.size()) continue;
    const ByteSpan image =
        bytes.subspan(entry.offset, std::min<std::size_t>(entry.size, bytes.size() - entry.offset));
    Picture picture = isPng(image) ? decodePng(image) : decodeDib(image, std::nullopt, DibKind::icon);
    if (!picture.empty()) return picture;
  }
  return {};
}

}  // namespace quorrin
