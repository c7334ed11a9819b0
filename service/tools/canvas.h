#pragma once
// A small paletted drawing surface for the sample pictures: filled shapes and a 5x7 bitmap font
// for ASCII, enough for a car silhouette with a caption.
#include <cstdint>
#include <string_view>
#include <vector>

namespace quorrin::service::tools {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
};

struct Point {
  double x = 0, y = 0;
};

class Canvas {
 public:
  Canvas(int width, int height, std::uint8_t background);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

  void fillRect(double left, double top, double right, double bottom, std::uint8_t colour);
  void fillRoundedRect(double left, double top, double right, double bottom, double radius,
                       std::uint8_t colour);
  void fillEllipse(double centreX, double centreY, double radiusX, double radiusY, std::uint8_t colour);
  // A convex polygon, corners in order.
  void fillPolygon(const std::vector<Point>& corners, std::uint8_t colour);
  // Spokes of a wheel: count wedges of the given half-width (radians) around the centre, turned by angle.
  void fillSpokes(double centreX, double centreY, double radius, int count, double halfWidth, double angle,
                  std::uint8_t colour);
  // ASCII text in the 5x7 font, each font pixel scale canvas pixels wide; unknown characters are blank.
  void drawText(int left, int top, int scale, std::string_view text, std::uint8_t colour);
  static int textWidth(std::string_view text, int scale) { return static_cast<int>(text.size()) * 6 * scale; }

 private:
  void set(int x, int y, std::uint8_t colour);

  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace quorrin::service::tools
