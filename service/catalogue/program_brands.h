#pragma once
// Which brand IDs the program's brand list holds: a catalogue may serve others, but the window
// never offers them, so their models cannot be chosen.
#include <cstdint>

namespace quorrin::service {

bool programOffersBrand(std::int64_t brandId);

}  // namespace quorrin::service
