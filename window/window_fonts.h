#pragma once
// The fonts of the window definition. Character heights are pixel sizes: the glyph height
// without internal leading, which is what a negative font height asks for on the platform the
// definition was drawn on.
#include <QFont>

namespace quorrin {

enum class FontId { gui, plain14, plain16, kai16, kai19, kai19Bold, kai20Bold };

QFont windowFont(FontId font);

}  // namespace quorrin
