// quorrin-draw-pictures CATALOGUE.json OUTDIR: draws every model's sample picture named in the
// catalogue source: a side view of a car in the model's colour with its ID as caption. The file
// name's extension picks the format; a .gif is animated with turning wheels.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "service/catalogue/json_reader.h"
#include "service/tools/canvas.h"
#include "service/tools/image_files.h"

namespace {

using quorrin::service::JsonValue;
using quorrin::service::tools::Canvas;
using quorrin::service::tools::Rgb;

// Each enumerator is the index of its colour in paletteFor's list, so the two must stay in the
// same order. background is 0.
enum Colour : std::uint8_t { background, body, bodyShade, glass, tyre, rim, caption, shadow, lamp, ground };

enum class Shape { saloon, hatchback, tall, sports };

// The spoke pattern repeats every 2π/kSpokes, and drawModel spreads that turn over kGifFrames
// frames.
constexpr int kSpokes = 5;
constexpr int kGifFrames = 8;

// Substring tests in a fixed priority: tall, then sports, then hatchback, else saloon. A body
// matching several groups takes the first. find compares bytes, so the text must use this source's
// encoding.
Shape shapeOf(const std::string& body) {
  const auto has = [&](const char* word) { return body.find(word) != std::string::npos; };
  if (has("SUV") || has("MPV") || has("越野") || has("面包") || has("皮卡") || has("客车"))
    return Shape::tall;
  if (has("跑车") || has("敞篷") || has("硬顶")) return Shape::sports;
  if (has("两厢") || has("掀背") || has("旅行")) return Shape::hatchback;
  return Shape::saloon;
}

// A "#" followed by six hex digits is used as given. Otherwise the paint is chosen by id modulo
// the table size, so an id always gets the same paint. Example: "#1E90FF" splits into 30, 144,
// 255.
Rgb parseColour(const JsonValue* colour, long long id) {
  if (colour && colour->text.size() == 7 && colour->text[0] == '#') {
    const unsigned long value = std::stoul(colour->text.substr(1), nullptr, 16);
    return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value)};
  }
  static constexpr Rgb kPaints[] = {{178, 34, 34},   {25, 70, 140},  {30, 30, 35},  {200, 200, 205},
                                    {245, 245, 245}, {90, 100, 110}, {20, 110, 80}, {230, 140, 20},
                                    {120, 40, 120},  {60, 140, 200}};
  return kPaints[id % std::size(kPaints)];
}

std::vector<Rgb> paletteFor(Rgb paint) {
  // Truncates each channel to 68%: 200 becomes 136.
  const auto shade = [](std::uint8_t c) { return static_cast<std::uint8_t>(c * 0.68); };
  return {{238, 242, 247}, paint,           {shade(paint.r), shade(paint.g), shade(paint.b)},
          {150, 190, 220}, {28, 28, 30},    {185, 188, 195},
          {40, 45, 60},    {200, 204, 210}, {255, 220, 120},
          {170, 175, 185}};
}

// Sizes vary so that both the picture box's plain and shrinking paths are exercised.
void sizeFor(long long id, int& width, int& height) {
  // Example: ids 0 and 5 both get 400x300, and id 3 gets 800x600.
  static constexpr int kSizes[][2] = {{400, 300}, {640, 480}, {480, 360}, {800, 600}, {320, 240}};
  width = kSizes[id % std::size(kSizes)][0];
  height = kSizes[id % std::size(kSizes)][1];
}

// Geometry is in fractions of width and height. Later fills overwrite earlier ones, so the order
// is ground, shadow, cabin, windows, body, wheels, text.
Canvas drawCar(int width, int height, Shape shape, double wheelTurn, const std::string& captionText) {
  Canvas canvas(width, height, background);
  const double w = width, h = height;
  const double groundY = h * 0.80;
  const double left = w * 0.10, length = w * 0.80;
  const double wheelRadius = w * (shape == Shape::tall ? 0.085 : 0.075);
  // Example for a 640x480 saloon: groundY 384, wheelRadius 48, bodyTop 384 - 48 - 67.2 = 268.8,
  // bodyBottom 367.2, roof 201.6.
  const double bodyTop = groundY - wheelRadius -
                         h * (shape == Shape::tall     ? 0.20
                              : shape == Shape::sports ? 0.10
                                                       : 0.14);
  const double bodyBottom = groundY - wheelRadius * 0.35;
  const double cabinHeight = h * (shape == Shape::tall ? 0.17 : shape == Shape::sports ? 0.10 : 0.14);
  const double x = left;

  canvas.fillRect(0, groundY, w, groundY + 2, ground);
  canvas.fillEllipse(x + length / 2, groundY, length * 0.52, h * 0.03, shadow);

  // Cabin: a trapezoid on the body; hatchbacks and tall bodies keep the roof to the rear.
  const double rearFoot = shape == Shape::saloon || shape == Shape::sports ? 0.22 : 0.06;
  // The cabin's corners, from rear to front, are given as fractions of length. Tall bodies and
  // hatchbacks use 0.06 and 0.08, giving a near-upright back.
  const double rearRoof = shape == Shape::saloon ? 0.30 : shape == Shape::sports ? 0.36 : 0.08;
  const double frontRoof = shape == Shape::sports ? 0.58 : 0.64;
  const double frontFoot = shape == Shape::tall ? 0.80 : 0.76;
  const double roof = bodyTop - cabinHeight;
  canvas.fillPolygon({{x + length * rearFoot, bodyTop + 1},
                      {x + length * rearRoof, roof},
                      {x + length * frontRoof, roof},
                      {x + length * frontFoot, bodyTop + 1}},
                     body);
  // The glass is inset from the cabin outline and split at the roof midpoint, leaving a pillar
  // inset wide.
  const double inset = cabinHeight * 0.16;
  const double middle = x + length * (rearRoof + frontRoof) / 2;
  canvas.fillPolygon({{x + length * rearFoot + inset * 2, bodyTop},
                      {x + length * rearRoof + inset, roof + inset},
                      {middle - inset / 2, roof + inset},
                      {middle - inset / 2, bodyTop}},
                     glass);
  canvas.fillPolygon({{middle + inset / 2, bodyTop},
                      {middle + inset / 2, roof + inset},
                      {x + length * frontRoof - inset * 0.5, roof + inset},
                      {x + length * frontFoot - inset * 2, bodyTop}},
                     glass);

  // Body with rounded corners, a darker sill and a lamp at the front.
  const double bodyHeight = bodyBottom - bodyTop;
  canvas.fillRoundedRect(x, bodyTop, x + length, bodyBottom, bodyHeight * 0.32, body);
  canvas.fillRect(x + bodyHeight / 3, bodyBottom - bodyHeight * 0.22, x + length - bodyHeight / 3, bodyBottom,
                  bodyShade);
  canvas.fillRect(middle - 1, bodyTop + bodyHeight * 0.15, middle + 1, bodyBottom - bodyHeight * 0.3,
                  bodyShade);
  canvas.fillEllipse(x + length - bodyHeight * 0.28, bodyTop + bodyHeight * 0.3, bodyHeight * 0.16,
                     bodyHeight * 0.11, lamp);

  // Wheels sit at 20% and 80% of the length, resting on groundY. Each circle, from the arch
  // through the tyre, rim, spokes and hub, overwrites the centre of the one before.
  for (const double axle : {0.20, 0.80}) {
    const double cx = x + length * axle, cy = groundY - wheelRadius;
    canvas.fillEllipse(cx, cy, wheelRadius * 1.12, wheelRadius * 1.12, bodyShade);  // wheel arch
    canvas.fillEllipse(cx, cy, wheelRadius, wheelRadius, tyre);
    canvas.fillEllipse(cx, cy, wheelRadius * 0.58, wheelRadius * 0.58, rim);
    // Spokes reach 0.52 of the radius, inside the rim's 0.58; wheelTurn is the only input that
    // differs between GIF frames.
    canvas.fillSpokes(cx, cy, wheelRadius * 0.52, kSpokes, 0.16, wheelTurn, tyre);
    canvas.fillEllipse(cx, cy, wheelRadius * 0.14, wheelRadius * 0.14, rim);
  }

  // Scale grows with width but is at least 2: 640 gives 4 and 320 gives 2. The note is
  // right-aligned 4*small from the edge, with its top 12*small above the bottom.
  const int scale = std::max(2, width / 160);
  canvas.drawText(scale * 4, scale * 4, scale, captionText, caption);
  const int small = std::max(1, scale / 2);
  const char* note = "QUORRIN SAMPLE PICTURE";
  canvas.drawText(width - Canvas::textWidth(note, small) - small * 4, height - small * 12, small, note,
                  caption);
  return canvas;
}

// The id's text, parsed as a number, picks the size and paint, and appears unchanged in the
// caption. stoll throws when the text does not start with a number.
void drawModel(const JsonValue& model, const std::filesystem::path& outDir) {
  const JsonValue* id = model.find("id");
  const JsonValue* picture = model.find("picture");
  const JsonValue* body = model.find("body");
  if (!id || !picture || !body) throw std::runtime_error("a model without id, picture or body");
  const long long modelId = std::stoll(id->text);
  int width, height;
  sizeFor(modelId, width, height);
  const Shape shape = shapeOf(body->text);
  const std::vector<Rgb> palette = paletteFor(parseColour(model.find("colour"), modelId));
  const std::string caption = "MODEL " + id->text;
  // The extension alone picks the writer, compared case-sensitively: .gif, .png, and anything else
  // is written as JPEG.
  const std::string path = (outDir / picture->text).string();
  const std::string extension = std::filesystem::path(picture->text).extension().string();

  if (extension == ".gif") {
    std::vector<Canvas> frames;
    for (int frame = 0; frame < kGifFrames; ++frame)
      frames.push_back(
          drawCar(width, height, shape, frame * 2 * std::numbers::pi / kSpokes / kGifFrames, caption));
    quorrin::service::tools::writeAnimatedGif(path, frames, palette, 8);
    return;
  }
  const Canvas canvas = drawCar(width, height, shape, 0.3, caption);
  if (extension == ".png") {
    quorrin::service::tools::writePng(path, canvas, palette);
  } else {
    quorrin::service::tools::writeJpeg(path, canvas, palette);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: quorrin-draw-pictures CATALOGUE.json OUTDIR\n", stderr);
    return 2;
  }
  try {
    // When the file could not be opened, the stream has failed without reaching eof, so the check
    // below reports it as unreadable.
    std::ifstream in(argv[1], std::ios::binary);
    const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) throw std::runtime_error("cannot be read");
    const JsonValue document = quorrin::service::readJson(source);
    std::filesystem::create_directories(argv[2]);
    std::size_t drawn = 0;
    const JsonValue* brands = document.find("brands");
    if (!brands) throw std::runtime_error("no \"brands\"");
    // Brands without series and series without models are skipped. One bad model ends the run with
    // exit 1, and pictures already written are kept.
    for (const JsonValue& brand : brands->items) {
      const JsonValue* series = brand.find("series");
      for (const JsonValue& one : series ? series->items : std::vector<JsonValue>{}) {
        const JsonValue* models = one.find("models");
        for (const JsonValue& model : models ? models->items : std::vector<JsonValue>{}) {
          drawModel(model, argv[2]);
          ++drawn;
        }
      }
    }
    std::printf("drew %zu pictures into %s\n", drawn, argv[2]);
    return 0;
  } catch (const std::exception& e) {
    // The message names the catalogue even for write failures, whose text names their own path.
    std::fprintf(stderr, "quorrin-draw-pictures: %s: %s\n", argv[1], e.what());
    return 1;
  }
}
