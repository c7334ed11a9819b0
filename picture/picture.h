#pragma once
// Picture recognition and decoding for the picture boxes: bytes in, frames out, no window.
// Every decoder treats its input as hostile: corrupt, truncated or oversized input gives no
// picture (or the rows decoded so far, for a truncated JPEG or PNG), never a crash.
#include <cstdint>
#include <vector>

#include "text/text.h"

namespace quorrin {

enum class PictureFormat { none, jpeg, bmp, png, gif, icon, pcx };

// By the first bytes alone; fewer than eight bytes are never recognised.
PictureFormat recognisePicture(const ByteArray& bytes);

struct PictureFrame {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, row-major, width * height values
  int delayMs = 0;                    // how long an animation shows this frame; a GIF delay
                                      // under 20 ms is given as 100 ms, as browsers play it
};

struct Picture {
  std::vector<PictureFrame> frames;  // empty: no picture
  int loopCount = 0;                 // animations: how many times they play, 0 for ever
                                     // (a GIF's loop extension; without one it plays once)
  bool empty() const { return frames.empty(); }
};

// Limits against decompression bombs, checked before anything is allocated.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr std::int64_t kMaxPicturePixels = 64'000'000;
inline constexpr std::int64_t kMaxAnimationBytes = 256LL * 1024 * 1024;

// The decoded picture, or an empty one when the bytes are not recognised, corrupt or too large.
// Every frame of an animation is the whole canvas as it stands once that frame is drawn, with
// transparency and the previous frame's disposal applied; pixels nothing has drawn are 0.
Picture decodePicture(const ByteArray& bytes);

// Where centre-and-fit draws a w x h picture in a W x H client area: never enlarged, shrunk
// with its proportions kept, centred.
struct PicturePlacement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};
PicturePlacement centreAndFit(int boxWidth, int boxHeight, int pictureWidth, int pictureHeight);

// The 58-byte Windows bitmap of one RGB(240,240,240) pixel that the page backgrounds show.
const ByteArray& pageBackgroundPicture();

}  // namespace quorrin
