#include "tests/support/cookie_jar.h"

#include "web/cookie_store.h"
#include "web/curl_library.h"

namespace quorrin::test {

void forgetEveryCookie() {
  const CurlLibrary* curl = curlLibrary();
  CURL* handle = curl != nullptr ? curl->easy_init() : nullptr;
  if (handle == nullptr) return;
  attachCookieStore(handle);  // the cookie list acts on the jar the handle is attached to
  curl->easy_setopt(handle, CURLOPT_COOKIELIST, "ALL");
  curl->easy_cleanup(handle);
}

}  // namespace quorrin::test
