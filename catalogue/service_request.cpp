/*
 * Joins the shared base address with the path, posts the form body with its content type under a
 * busy cursor, then percent-decodes the answer's text.
 */
#include "catalogue/service_request.h"

#include "runtime/shared_state.h"
#include "text/numbers.h"
#include "window/busy_cursor.h"

namespace quorrin {

Text requestCatalogue(const Text& path, const Text& formBody) {
  Text url = serviceBaseUrl + path;
  Text headers = "Content-Type: application/x-www-form-urlencoded";
  ByteArray body;
  {
    BusyCursor busy;
    body = webClient.网页_访问(url, 1, Text(), &headers, formBody);
  }
  return webClient.percentDecode(bytesToText(body), true);
}

}  // namespace quorrin
