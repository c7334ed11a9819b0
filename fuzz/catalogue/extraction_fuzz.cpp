// The three extraction routines and the list and record readers on arbitrary answers. The
// first byte chooses how the rest splits into text and markers, so markers vary too.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "catalogue/extraction.h"
#include "catalogue/list_response.h"
#include "catalogue/model_record.h"

using namespace quorrin;

namespace {

// Zero bytes never occur in a Text.
Text withoutZeros(const std::uint8_t* data, std::size_t size) {
  Text text;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] != 0) text.push_back(static_cast<char>(data[i]));
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t markerLength = data[0] % 8;
  const Text rest = withoutZeros(data + 1, size - 1);
  const Text left = rest.substr(0, markerLength);
  const Text right = rest.substr(std::min(rest.size(), markerLength), markerLength);
  const Text text = rest.substr(std::min(rest.size(), 2 * markerLength));

  const Text between = textBetween(text, left, right, 0, (data[0] & 0x80) != 0);
  if (between.size() > text.size()) __builtin_trap();
  textBetweenUnquoted(text, left, right);
  collectAllBetween(text, left, right);

  const ListResponse list = parseListResponse(rest);
  if (list.entries.size() > list.elements.size()) __builtin_trap();
  modelPrice(rest);
  readModelDetails(rest);
  return 0;
}
