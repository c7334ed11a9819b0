/*
 * Works out where a picture sits in a box: centred, shrunk only when it is larger, proportions
 * kept; any non-positive size gives an all-zero placement.
 */
#include <algorithm>

#include "picture/picture.h"

namespace quorrin {

PicturePlacement centreAndFit(int boxWidth, int boxHeight, int pictureWidth, int pictureHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0 || boxWidth <= 0 || boxHeight <= 0) return {};
  const int w = pictureWidth;
  const int h = pictureHeight;
  int x = 0;
  int y = 0;
  int cw = boxWidth;
  int ch = boxHeight;
  if (w < boxWidth) {
    x = (boxWidth - w) / 2;
    cw = w;
  }
  if (h < boxHeight) {
    y = (boxHeight - h) / 2;
    ch = h;
  }
  int dw = w;
  int dh = h;
  // Box 200x100, picture 400x100: f = min(0.5, 1) = 0.5, giving 200x50 at (0, 25).
  if (cw < w || ch < h) {
    const double f = std::min(static_cast<double>(cw) / w, static_cast<double>(ch) / h);
    dw = static_cast<int>(w * f);
    dh = static_cast<int>(h * f);
    x += (cw - dw) / 2;
    y += (ch - dh) / 2;
  }
  return {x, y, dw, dh};
}

}  // namespace quorrin
