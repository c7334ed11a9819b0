#pragma once
// Cutting values out of the car-data service's answers by the literal markers around them.
// Pure: no state, arguments never changed.
#include "text/text.h"

namespace quorrin {

// The text between the first leftMarker found from start and the next rightMarker after it, or
// the empty text when either is missing. In both markers the token "#引号" stands for a double
// quote. When the left marker is missing the right one is never used.
Text textBetween(const Text& text, const Text& leftMarker, const Text& rightMarker, int start = 0,
                 bool ignoreCase = false);

// The k-th leftMarker is paired with the k-th rightMarker; every piece between them is followed
// by "|" and the pieces stand in reverse order of occurrence, with one more piece in front from
// the pass that finds no further left marker (empty unless a right marker is left over). The
// empty text when the text holds no leftMarker (or leftMarker is empty), and when unpaired
// markers would make the joined text longer than 64 KiB plus four times the text.
Text collectAllBetween(const Text& text, const Text& leftMarker, const Text& rightMarker);

// The value of key, given the key that follows it: the cut between them with every double quote
// removed and its first and last byte (the colon and the comma) dropped.
Text textBetweenUnquoted(const Text& text, const Text& key, const Text& nextKey);

}  // namespace quorrin
