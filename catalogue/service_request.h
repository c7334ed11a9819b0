#pragma once
// One request of the catalogue cascade to the car-data service.
#include "text/text.h"

namespace quorrin {

// Posts the form body to the service's path and gives the decoded answer (the empty text on any
// failure). Runs on the window thread, which keeps handling events meanwhile under the busy
// cursor.
Text requestCatalogue(const Text& path, const Text& formBody);

}  // namespace quorrin
