#pragma once
// The globals the subsystems share. Plain C++: handlers include this, never Qt.
#include "text/text.h"
#include "web/web_client.h"

namespace quorrin {

// The window thread writes lastResponseText and listItems; the details worker writes
// displacementText and seatCountText inside workLock, where the fee worker reads them.
extern WebClient webClient;
extern Text lastResponseText;
extern Text displacementText;
extern Text seatCountText;
extern TextList listItems;
extern TextList brandIds;
// The car-data service's base address (scheme, host and port), read once at start-up from
// QUORRIN_SERVICE_URL; default "http://127.0.0.1:8808".
extern Text serviceBaseUrl;

}  // namespace quorrin
