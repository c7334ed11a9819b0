/*
 * Tells the format from the leading bytes; the checks run in order and the first match wins.
 */
#include "picture/picture.h"

namespace quorrin {

PictureFormat recognisePicture(const ByteArray& bytes) {
  if (bytes.size() < 8) return PictureFormat::none;
  const std::uint8_t* b = bytes.data();
  if (b[0] == 0xFF && b[1] == 0xD8) return PictureFormat::jpeg;
  if (b[0] == 'B' && b[1] == 'M') return PictureFormat::bmp;
  if (b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G') return PictureFormat::png;
  if (b[0] == 'G' && b[1] == 'I' && b[2] == 'F' && b[3] == '8' && (b[4] == '7' || b[4] == '9') && b[5] == 'a')
    return PictureFormat::gif;
  // Icon or cursor directory: a zero reserved field, type 1 or 2, and a nonzero image count.
  if (b[0] == 0 && b[1] == 0 && (b[2] == 1 || b[2] == 2) && b[3] == 0 && (b[4] != 0 || b[5] != 0))
    return PictureFormat::icon;
  // PCX: marker 0x0A, encoding 1, and either 8 bits at version 5 or below, or 1 bit at version 3.
  if (b[0] == 0x0A && ((b[1] <= 5 && b[2] == 1 && b[3] == 8) || (b[1] == 3 && b[2] == 1 && b[3] == 1)))
    return PictureFormat::pcx;
  return PictureFormat::none;
}

}  // namespace quorrin
