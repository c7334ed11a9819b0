/*
 * Tells whether a brand ID appears in the program's brand list. On first use it parses the
 * comma-separated kBrandIds once into a hashed set, skipping the first entry. Later calls only
 * look the ID up.
 */
#include "service/catalogue/program_brands.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <unordered_set>

#include "brands/brand_list.h"

namespace quorrin::service {

namespace {

// The IDs of the list after its entry 0, the prompt.
std::unordered_set<std::int64_t> readBrandIds() {
  std::unordered_set<std::int64_t> ids;
  std::string_view rest = brands::kBrandIds;
  rest.remove_prefix(rest.find(',') + 1);
  while (!rest.empty()) {
    // The last field has no comma after it, so npos is clamped to the remaining length.
    const std::size_t comma = std::min(rest.find(','), rest.size());
    std::int64_t id = 0;
    std::from_chars(rest.data(), rest.data() + comma, id);
    ids.insert(id);
    // The clamp keeps the prefix removal within bounds after the last field.
    rest.remove_prefix(std::min(comma + 1, rest.size()));
  }
  return ids;
}

}  // namespace

bool programOffersBrand(std::int64_t brandId) {
  // A function-local static is built once, even with concurrent first calls.
  static const std::unordered_set<std::int64_t> ids = readBrandIds();
  return ids.contains(brandId);
}

}  // namespace quorrin::service
