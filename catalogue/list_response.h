#pragma once
// Reading a series or model list out of the decoded answer of the car-data service. Pure.
#include <cstdint>
#include <vector>

#include "text/text.h"

namespace quorrin {

struct ListEntry {
  Text name;
  std::int32_t id = 0;
  bool operator==(const ListEntry&) const = default;
};

struct ListResponse {
  // Every entry between "[\"" and "\"]" as "id,name,...", without quotes, last entry first
  // (what listItems holds).
  TextList elements;
  // The elements that have at least an ID and a name field, in the same order; the others are
  // skipped. Empty means the request failed.
  std::vector<ListEntry> entries;
};

ListResponse parseListResponse(const Text& decodedResponse);

// One element "id,name[,more]" as its entry; false when it has fewer than two fields.
bool parseListElement(const Text& element, ListEntry& entry);

}  // namespace quorrin
