// Fuzz target for the text primitives, the number readers and numberToText.
// Input layout: byte 0 picks the parameters (start, count, case); bytes 1 to 8, read as a
// double's bit pattern, feed the numberToText round trip; bytes 1 to the end, up to the first
// zero byte, are the text (and pieces of it the sought text and separator).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "tests/support/significant_digits.h"
#include "text/codepage.h"
#include "text/numbers.h"
#include "text/text.h"

using namespace quorrin;

namespace {

// Aborts, so the fuzzer keeps the input as a crash.
void check(bool condition) {
  if (!condition) std::abort();
}

// Only the text must survive: nan and the infinities show as fixed words that read back as 0, and
// a finite x shows with at most 13 significant digits that read and format back to the same text.
void roundTripNumber(double x) {
  const Text shown = numberToText(x);
  if (std::isnan(x)) {
    check(shown == "nan" && textToNumber(shown) == 0);
    return;
  }
  if (std::isinf(x)) {
    check(shown == (x < 0 ? "-inf" : "inf") && textToNumber(shown) == 0);
    return;
  }
  check(test::significantDigits(shown) <= 13);
  const double read = textToNumber(shown);
  check(std::isfinite(read));
  check(numberToText(read) == shown);  // formatting what was read gives the same text
  check(textToNumber(numberToText(read)) == read);
}

void primitives(const Text& text, const Text& sought, std::uint8_t knobs) {
  // Byte 0 as bits: 0 to 2 give start, 3 ignoreCase, 4 turns on a count from bits 5 to 7 less one;
  // 0x37 gives start 6, case kept, count 0.
  const int start = static_cast<int>(knobs & 7) - 1;  // -1 .. 6
  const bool ignoreCase = (knobs & 8) != 0;
  const std::optional<int> count = (knobs & 16) ? std::optional<int>((knobs >> 5) - 1) : std::nullopt;
  const int length = textLength(text);

  const int found = findText(text, sought, start, ignoreCase);
  // Positions are 1-based and -1 means none; a hit lies at or after start, a start below 1
  // counting as 1.
  check(found == -1 || (found >= 1 && found <= length));
  if (found != -1 && !ignoreCase && !sought.empty())
    check(text.compare(found - 1, sought.size(), sought) == 0);
  if (found != -1) check(found >= (start < 1 ? 1 : start) || sought.empty());

  const Text replaced = replaceSubtext(text, sought, "#", !ignoreCase, start, count);
  (void)replaced;
  // Replacing sought by itself keeps the text, or drops only a last byte of 0x80 or above.
  const Text same = replaceSubtext(text, sought, sought, true, 1, std::nullopt);
  check(same == text || (same.size() + 1 == text.size() && text.compare(0, same.size(), same) == 0 &&
                         static_cast<unsigned char>(text.back()) >= 0x80));

  const TextList parts = splitText(text, sought, std::nullopt);
  // Joining the parts with sought rebuilds the text, or the text short of one trailing separator.
  if (!text.empty() && !sought.empty()) {
    Text joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (i != 0) joined += sought;
      joined += parts[i];
    }
    check(joined == text || joined + sought == text);
  }
  const TextList limited = splitText(text, sought, count);
  // A negative count allows no parts.
  check(!count || static_cast<int>(limited.size()) <= (*count < 0 ? 0 : *count));

  // None of these lengthen the text; case changes keep its byte length.
  check(textLeft(text, start * 3).size() <= text.size());
  check(textRight(text, start * 3).size() <= text.size());
  check(textMid(text, start, length).size() <= text.size());
  check(replaceRange(text, start, start * 2, sought).size() <= text.size() + sought.size());
  check(trimSpaces(text).size() <= text.size());
  check(removeSpaces(text).size() <= text.size());
  check(toUpperCase(text).size() == text.size());
  check(toLowerCase(toUpperCase(text)) == toLowerCase(text));
  check((compareText(text, sought, true) == 0) == (text == sought));
}

void readers(const Text& text) {
  const Text folded = foldFullWidth(text);
  check(folded.size() <= text.size());
  const double number = textToNumber(text);
  (void)textToInteger(text);
  (void)textToSingle(text);
  if (std::isfinite(number)) roundTripNumber(number);
  const Text cut = truncateToTwoDecimals(text);
  check(cut.size() <= text.size());
  const Text shownCut = truncateToTwoDecimals(numberToText(number));
  check(!shownCut.empty());
  (void)cp936ToUtf8(text);
  (void)utf8ToCp936(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The double needs byte 0 plus eight more.
  if (size >= 9) {
    double x;
    std::memcpy(&x, data + 1, sizeof x);
    roundTripNumber(x);
  }
  const ByteArray bytes(data + 1, data + size);
  const Text all = bytesToText(bytes);
  const std::size_t half = all.size() / 2;
  // First half searched for up to four bytes from the second half, then the whole for two from its
  // middle: "abcdefgh" gives "abcd" with "efgh", then "ef".
  primitives(all.substr(0, half), all.substr(half, 4), data[0]);
  primitives(all, all.substr(half, 2), data[0]);
  readers(all);
  return 0;
}
