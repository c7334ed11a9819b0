/*
 * Maps each font id to a face, a pixel size and a weight, and builds the QFont from that.
 * installFontSubstitutions tells Qt which installed face to use when the Kai face is named.
 */
#include <QFont>
#include <QString>

#include "window/fonts.h"
#include "window/window_fonts.h"

namespace quorrin {

namespace {

const QString kKaiFace = QStringLiteral("楷体");
// The platform's default face for GB2312 text, which also serves as its GUI font.
const QString kDefaultChineseFace = QStringLiteral("WenQuanYi Zen Hei");
constexpr int kGuiFontPixels = 12;

// The face is a reference to one of the two file-scope face strings, which outlive every spec that
// specOf returns.
struct FontSpec {
  const QString& face;
  int pixels;
  bool bold;
};

FontSpec specOf(FontId font) {
  switch (font) {
    case FontId::gui:
      return {kDefaultChineseFace, kGuiFontPixels, false};
    case FontId::plain14:
      return {kDefaultChineseFace, 14, false};
    case FontId::plain16:
      return {kDefaultChineseFace, 16, false};
    case FontId::kai16:
      return {kKaiFace, 16, false};
    case FontId::kai19:
      return {kKaiFace, 19, false};
    case FontId::kai19Bold:
      return {kKaiFace, 19, true};
    case FontId::kai20Bold:
      return {kKaiFace, 20, true};
  }
  // A value that no case lists falls back to the GUI font rather than leaving the function without
  // a result.
  return {kDefaultChineseFace, kGuiFontPixels, false};
}

}  // namespace

void installFontSubstitutions() { QFont::insertSubstitution(kKaiFace, QStringLiteral("AR PL UKai CN")); }

QFont windowFont(FontId font) {
  const FontSpec spec = specOf(font);
  QFont result(spec.face);
  // The size is set in pixels, not points, so the same id keeps its pixel height on screens of
  // different density.
  result.setPixelSize(spec.pixels);
  result.setWeight(spec.bold ? QFont::Bold : QFont::Normal);
  return result;
}

}  // namespace quorrin
