#include "picture/picture.h"

namespace quorrin {

const ByteArray& pageBackgroundPicture() {
  static const ByteArray bitmap = {
      'B',  'M',  58,   0,    0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header: size 58, pixels at 54
      40,   0,    0,    0,                                    // info header size
      1,    0,    0,    0,    1, 0, 0, 0,                     // 1 x 1
      1,    0,    24,   0,                                    // 1 plane, 24 bits per pixel
      0,    0,    0,    0,                                    // no compression
      4,    0,    0,    0,                                    // image size
      0,    0,    0,    0,    0, 0, 0, 0,                     // resolution 0 x 0
      0,    0,    0,    0,    0, 0, 0, 0,                     // no palette
      0xF0, 0xF0, 0xF0, 0x00,                                 // the pixel, then row padding
  };
  return bitmap;
}

}  // namespace quorrin
