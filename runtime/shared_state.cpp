// The globals the subsystems share.
#include "runtime/shared_state.h"

namespace quorrin {

WebClient webClient;
Text lastResponseText;
Text displacementText;
Text seatCountText;
TextList listItems;
TextList brandIds;
Text serviceBaseUrl;

}  // namespace quorrin
