/*
 * Rasterises filled shapes and bitmap text into a row-major buffer of one palette index per pixel.
 * Every drawing method writes through set, which drops pixels outside the canvas, so shapes may
 * run past the edges. Rectangles are polygons, and rounded rectangles combine two rectangles with
 * four corner ellipses. Each scanline fill samples a row at its centre, y + 0.5, over a row range
 * clamped to the canvas. Text looks each character up in a fixed 5x7 table and paints each lit
 * cell as a scale-by-scale block.
 */
#include "service/tools/canvas.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

namespace quorrin::service::tools {

namespace {

// One font entry: seven rows of five cells, top row first.
struct Glyph {
  char character;
  const char* rows[7];
};

// X marks a lit pixel.
constexpr Glyph kFont[] = {
    {'0', {".XXX.", "X...X", "X..XX", "X.X.X", "XX..X", "X...X", ".XXX."}},
    {'1', {"..X..", ".XX..", "..X..", "..X..", "..X..", "..X..", ".XXX."}},
    {'2', {".XXX.", "X...X", "....X", "...X.", "..X..", ".X...", "XXXXX"}},
    {'3', {"XXXXX", "...X.", "..X..", "...X.", "....X", "X...X", ".XXX."}},
    {'4', {"...X.", "..XX.", ".X.X.", "X..X.", "XXXXX", "...X.", "...X."}},
    {'5', {"XXXXX", "X....", "XXXX.", "....X", "....X", "X...X", ".XXX."}},
    {'6', {"..XX.", ".X...", "X....", "XXXX.", "X...X", "X...X", ".XXX."}},
    {'7', {"XXXXX", "....X", "...X.", "..X..", ".X...", ".X...", ".X..."}},
    {'8', {".XXX.", "X...X", "X...X", ".XXX.", "X...X", "X...X", ".XXX."}},
    {'9', {".XXX.", "X...X", "X...X", ".XXXX", "....X", "...X.", ".XX.."}},
    {'A', {".XXX.", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"}},
    {'B', {"XXXX.", "X...X", "X...X", "XXXX.", "X...X", "X...X", "XXXX."}},
    {'C', {".XXX.", "X...X", "X....", "X....", "X....", "X...X", ".XXX."}},
    {'D', {"XXX..", "X..X.", "X...X", "X...X", "X...X", "X..X.", "XXX.."}},
    {'E', {"XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "XXXXX"}},
    {'F', {"XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "X...."}},
    {'G', {".XXX.", "X...X", "X....", "X.XXX", "X...X", "X...X", ".XXXX"}},
    {'H', {"X...X", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"}},
    {'I', {".XXX.", "..X..", "..X..", "..X..", "..X..", "..X..", ".XXX."}},
    {'J', {"..XXX", "...X.", "...X.", "...X.", "...X.", "X..X.", ".XX.."}},
    {'K', {"X...X", "X..X.", "X.X..", "XX...", "X.X..", "X..X.", "X...X"}},
    {'L', {"X....", "X....", "X....", "X....", "X....", "X....", "XXXXX"}},
    {'M', {"X...X", "XX.XX", "X.X.X", "X.X.X", "X...X", "X...X", "X...X"}},
    {'N', {"X...X", "X...X", "XX..X", "X.X.X", "X..XX", "X...X", "X...X"}},
    {'O', {".XXX.", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."}},
    {'P', {"XXXX.", "X...X", "X...X", "XXXX.", "X....", "X....", "X...."}},
    {'Q', {".XXX.", "X...X", "X...X", "X...X", "X.X.X", "X..X.", ".XX.X"}},
    {'R', {"XXXX.", "X...X", "X...X", "XXXX.", "X.X..", "X..X.", "X...X"}},
    {'S', {".XXXX", "X....", "X....", ".XXX.", "....X", "....X", "XXXX."}},
    {'T', {"XXXXX", "..X..", "..X..", "..X..", "..X..", "..X..", "..X.."}},
    {'U', {"X...X", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."}},
    {'V', {"X...X", "X...X", "X...X", "X...X", "X...X", ".X.X.", "..X.."}},
    {'W', {"X...X", "X...X", "X...X", "X.X.X", "X.X.X", "X.X.X", ".X.X."}},
    {'X', {"X...X", "X...X", ".X.X.", "..X..", ".X.X.", "X...X", "X...X"}},
    {'Y', {"X...X", "X...X", ".X.X.", "..X..", "..X..", "..X..", "..X.."}},
    {'Z', {"XXXXX", "....X", "...X.", "..X..", ".X...", "X....", "XXXXX"}},
    {'#', {".X.X.", ".X.X.", "XXXXX", ".X.X.", "XXXXX", ".X.X.", ".X.X."}},
    {'-', {".....", ".....", ".....", "XXXXX", ".....", ".....", "....."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".XX..", ".XX.."}},
    {'/', {".....", "....X", "...X.", "..X..", ".X...", "X....", "....."}},
    {':', {".....", ".XX..", ".XX..", ".....", ".XX..", ".XX..", "....."}},
};

// Upper-casing first makes 'a' draw as 'A'; the unsigned char cast keeps bytes above 127 out of
// toupper's negative range. Characters not in the table, space among them, give nullptr.
const Glyph* glyphFor(char c) {
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const Glyph& glyph : kFont) {
    if (glyph.character == upper) return &glyph;
  }
  return nullptr;
}

// Rounds to the nearest row and clamps to 0..height, used as a half-open range. Example: with
// height 240, y = -3.4 gives 0 and y = 250.6 gives 240, so the loop stops after row 239.
int clampRow(double y, int height) { return std::clamp(static_cast<int>(std::lround(y)), 0, height); }

}  // namespace

Canvas::Canvas(int width, int height, std::uint8_t background)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, background) {}

// Coordinates outside the canvas are ignored rather than wrapped into a neighbouring row.
void Canvas::set(int x, int y, std::uint8_t colour) {
  if (x >= 0 && y >= 0 && x < width_ && y < height_)
    pixels_[static_cast<std::size_t>(y) * width_ + x] = colour;
}

void Canvas::fillRect(double left, double top, double right, double bottom, std::uint8_t colour) {
  // Right and bottom act as exclusive: fillRect(0, 10, 4, 12) paints columns 0 to 3 of rows 10 and
  // 11.
  fillPolygon({{left, top}, {right, top}, {right, bottom}, {left, bottom}}, colour);
}

void Canvas::fillRoundedRect(double left, double top, double right, double bottom, double radius,
                             std::uint8_t colour) {
  // Two rectangles, one narrowed by radius and one shortened by it, cover all but the corners;
  // ellipses centred radius in from each corner round them off.
  fillRect(left + radius, top, right - radius, bottom, colour);
  fillRect(left, top + radius, right, bottom - radius, colour);
  for (const double x : {left + radius, right - radius}) {
    for (const double y : {top + radius, bottom - radius}) fillEllipse(x, y, radius, radius, colour);
  }
}

void Canvas::fillEllipse(double centreX, double centreY, double radiusX, double radiusY,
                         std::uint8_t colour) {
  // Rows whose centre lies outside the ellipse are skipped; otherwise the half chord radiusX *
  // sqrt(1 - dy*dy) sets the span.
  for (int y = clampRow(centreY - radiusY, height_); y < clampRow(centreY + radiusY, height_); ++y) {
    const double dy = (y + 0.5 - centreY) / radiusY;
    if (dy * dy > 1) continue;
    // Example: centre (50, 50), radius 10, row 55 gives dy 0.55 and half ≈ 8.35, so columns 42 up
    // to but not including 58.
    const double half = radiusX * std::sqrt(1 - dy * dy);
    for (int x = static_cast<int>(std::lround(centreX - half)); x < std::lround(centreX + half); ++x)
      set(x, y, colour);
  }
}

// For each row, it finds where the row's centre line crosses the edges and fills from the leftmost
// to the rightmost crossing, which only gives the right area for a convex polygon.
void Canvas::fillPolygon(const std::vector<Point>& corners, std::uint8_t colour) {
  double top = corners.front().y, bottom = top;
  for (const Point& p : corners) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  for (int y = clampRow(top, height_); y < clampRow(bottom, height_); ++y) {
    const double scan = y + 0.5;
    // These start values make a row that no edge crosses produce an empty span.
    double left = width_, right = -1;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const Point& a = corners[i];
      const Point& b = corners[(i + 1) % corners.size()];
      if ((scan < a.y) == (scan < b.y)) continue;  // the edge does not cross this row
      // b.y - a.y is never zero here: the test above passes only when the edge's ends lie on
      // opposite sides of scan.
      const double x = a.x + (scan - a.y) * (b.x - a.x) / (b.y - a.y);
      left = std::min(left, x);
      right = std::max(right, x);
    }
    for (int x = static_cast<int>(std::lround(left)); x < std::lround(right); ++x) set(x, y, colour);
  }
}

void Canvas::fillSpokes(double centreX, double centreY, double radius, int count, double halfWidth,
                        double angle, std::uint8_t colour) {
  // Each pixel inside the radius is painted when its angle, reduced modulo the spoke spacing step,
  // lies within halfWidth of a spoke on either side. Example: count 5 gives step ≈ 1.257; with
  // halfWidth 0.16 a reduced angle of 1.2 exceeds 1.097 and is painted.
  const double step = 2 * std::numbers::pi / count;
  for (int y = clampRow(centreY - radius, height_); y < clampRow(centreY + radius, height_); ++y) {
    for (int x = static_cast<int>(centreX - radius); x <= centreX + radius; ++x) {
      const double dx = x + 0.5 - centreX, dy = y + 0.5 - centreY;
      if (dx * dx + dy * dy > radius * radius) continue;
      // Adding 8π keeps the fmod argument positive while angle stays below 7π, since atan2 lies in
      // -π..π, so the result falls in 0..step.
      const double turned = std::fmod(std::atan2(dy, dx) - angle + 8 * std::numbers::pi, step);
      if (turned < halfWidth || turned > step - halfWidth) set(x, y, colour);
    }
  }
}

void Canvas::drawText(int left, int top, int scale, std::string_view text, std::uint8_t colour) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const Glyph* glyph = glyphFor(text[i]);
    if (!glyph) continue;
    // Each character takes six font columns, five plus one blank, as in textWidth. Skipped
    // characters still advance the position.
    const int glyphLeft = left + static_cast<int>(i) * 6 * scale;
    for (int row = 0; row < 7; ++row) {
      for (int column = 0; column < 5; ++column) {
        if (glyph->rows[row][column] != 'X') continue;
        for (int dy = 0; dy < scale; ++dy) {
          for (int dx = 0; dx < scale; ++dx)
            set(glyphLeft + column * scale + dx, top + row * scale + dy, colour);
        }
      }
    }
  }
}

}  // namespace quorrin::service::tools
