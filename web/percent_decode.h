#pragma once
// Percent-escapes undone byte by byte. Pure.
#include "text/text.h"

namespace quorrin {

// Each "%" and the two bytes after it become one byte: each digit counts its value in
// "0123456789ABCDEF" (either letter case), -2 when it is no hexadecimal digit and 0 when it lies
// beyond the end; the byte is the low 8 bits of high * 16 + low, and nothing when they are 0.
// Every other byte is copied. "%zz" gives 0xDE, "%00" nothing, a final "%" nothing, a final
// "%4" the byte 0x40.
Text percentDecodeBytes(const Text& text);

}  // namespace quorrin
