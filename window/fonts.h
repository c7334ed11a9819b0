#pragma once
// The faces the window definition names, mapped to the installed fonts. Call once, after the
// QApplication exists and before the window is built.

namespace quorrin {

void installFontSubstitutions();

}  // namespace quorrin
