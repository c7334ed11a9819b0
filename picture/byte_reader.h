#pragma once
// A bounds-checked little-endian reader over a byte span. Reading past the end gives zeros and
// marks the reader failed, so a decoder checks once after a run of reads.
#include <cstddef>
#include <cstdint>

#include "picture/decoders.h"

namespace quorrin {

class ByteReader {
 public:
  explicit ByteReader(ByteSpan bytes, std::size_t position = 0) : bytes_(bytes), position_(position) {
    if (position_ > bytes_.size()) fail();
  }

  bool failed() const { return failed_; }
  std::size_t position() const { return position_; }
  std::size_t remaining() const { return bytes_.size() - position_; }
  bool atEnd() const { return position_ >= bytes_.size(); }

  std::uint8_t u8() {
    if (position_ >= bytes_.size()) {
      fail();
      return 0;
    }
    return bytes_[position_++];
  }
  std::uint16_t u16() {
    const std::uint16_t low = u8();
    return static_cast<std::uint16_t>(low | u8() << 8);
  }
  std::uint32_t u32() {
    const std::uint32_t low = u16();
    return low | static_cast<std::uint32_t>(u16()) << 16;
  }
  std::int32_t i32() { return static_cast<std::int32_t>(u32()); }

  void skip(std::size_t count) {
    if (count > remaining()) {
      fail();
      return;
    }
    position_ += count;
  }

 private:
  void fail() {
    failed_ = true;
    position_ = bytes_.size();
  }

  ByteSpan bytes_;
  std::size_t position_;
  bool failed_ = false;
};

inline std::uint32_t opaquePixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return 0xFF000000u | static_cast<std::uint32_t>(red) << 16 | static_cast<std::uint32_t>(green) << 8 | blue;
}

}  // namespace quorrin
