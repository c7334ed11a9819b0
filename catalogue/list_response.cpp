#include "catalogue/list_response.h"

#include "catalogue/extraction.h"
#include "text/numbers.h"

namespace quorrin {

bool parseListElement(const Text& element, ListEntry& entry) {
  const TextList fields = splitText(element, ",");
  if (fields.size() < 2) return false;
  entry.name = fields[1];
  // A catalogue ID is a 32-bit item value; wider numbers keep their low 32 bits.
  entry.id = static_cast<std::int32_t>(truncateToInteger(textToNumber(fields[0])));
  return true;
}

ListResponse parseListResponse(const Text& decodedResponse) {
  ListResponse response;
  Text joined = replaceSubtext(collectAllBetween(decodedResponse, "[\"", "\"]"), "\"", Text(), false);
  // The pieces come with a "|" in front of the first one.
  joined = textRight(joined, textLength(joined) - 1);
  response.elements = splitText(joined, "|");
  response.entries.reserve(response.elements.size());
  for (const Text& element : response.elements) {
    ListEntry entry;
    if (parseListElement(element, entry)) response.entries.push_back(std::move(entry));
  }
  return response;
}

}  // namespace quorrin
