#include "catalogue/extraction.h"

#include <cstddef>
#include <vector>

#include "text/codepage.h"

namespace quorrin {

namespace {

const Text kDoubleQuote = "\"";

// Paired markers give pieces that never overlap, so the joined text stays about as long as the
// answer. Unpaired ones make pieces overlap, and a hostile answer of many left markers would
// join into a text quadratic in its length: beyond this bound it counts as nothing found.
constexpr std::size_t kJoinedLimit = std::size_t{1} << 16;

Text withQuotes(const Text& marker) { return replaceSubtext(marker, cp936("#引号"), kDoubleQuote, true); }

// Every hit of findText(text, marker, previous + 1) in turn, starting from position 1. Each hit
// lies after the one before, so the walk covers the text once.
std::vector<int> successiveHits(const Text& text, const Text& marker) {
  std::vector<int> hits;
  for (int hit = findText(text, marker, 1); hit != -1; hit = findText(text, marker, hit + 1))
    hits.push_back(hit);
  return hits;
}

}  // namespace

Text textBetween(const Text& text, const Text& leftMarker, const Text& rightMarker, int start,
                 bool ignoreCase) {
  const Text left = withQuotes(leftMarker);
  const Text right = withQuotes(rightMarker);
  int afterLeft = findText(text, left, start, ignoreCase);
  if (afterLeft != -1) afterLeft += textLength(left);
  const int rightAt = findText(text, right, afterLeft, ignoreCase);
  if (afterLeft == -1 || rightAt == -1) return Text();
  return textMid(text, afterLeft, rightAt - afterLeft);
}

Text collectAllBetween(const Text& text, const Text& leftMarker, const Text& rightMarker) {
  // An empty left marker is "found" at position 1 from every start, so the passes would never end.
  if (leftMarker.empty()) return Text();
  const std::vector<int> lefts = successiveHits(text, leftMarker);
  if (lefts.empty()) return Text();
  const int leftLength = textLength(leftMarker);

  // Pass k pairs the k-th left hit (-1 in the final pass) with the k-th right search. The right
  // search restarts from the beginning after it fails, so its hits repeat with the cycle
  // hits[0], ..., hits[m-1], -1. An empty right marker is found at position 1 from any start
  // within the text, which breaks that cycle: it is searched pass by pass instead.
  const bool cycleRights = !rightMarker.empty();
  const std::vector<int> rights = cycleRights ? successiveHits(text, rightMarker) : std::vector<int>();
  const std::size_t passes = lefts.size() + 1;
  std::vector<Text> pieces;
  pieces.reserve(passes);
  std::size_t total = 0;
  int rightAt = 0;
  for (std::size_t pass = 0; pass < passes; ++pass) {
    const int leftAt = pass < lefts.size() ? lefts[pass] : -1;
    if (cycleRights) {
      const std::size_t inCycle = pass % (rights.size() + 1);
      rightAt = inCycle < rights.size() ? rights[inCycle] : -1;
    } else {
      rightAt = findText(text, rightMarker, rightAt + 1);
    }
    pieces.push_back(textMid(text, leftAt + leftLength, rightAt - leftAt - leftLength));
    total += pieces.back().size() + 1;
    if (total > kJoinedLimit + 4 * text.size()) return Text();
  }

  // Each pass put its piece and a "|" in front of the pieces before it.
  Text joined;
  joined.reserve(total);
  for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
    joined.append(*piece);
    joined.push_back('|');
  }
  return joined;
}

Text textBetweenUnquoted(const Text& text, const Text& key, const Text& nextKey) {
  const Text unquoted = replaceSubtext(textBetween(text, key, nextKey, 0, false), kDoubleQuote, Text(), true);
  return textMid(unquoted, 2, textLength(unquoted) - 2);
}

}  // namespace quorrin
