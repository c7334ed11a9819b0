#include "web/curl_library.h"

#include <dlfcn.h>

namespace quorrin {

namespace {

// The soname of the library whose headers the table is declared from.
constexpr char kCurlSoname[] = "libcurl.so.4";

template <typename Function>
bool resolve(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

const CurlLibrary* load() {
  void* library = dlopen(kCurlSoname, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return nullptr;
  static CurlLibrary curl;
#define QUORRIN_RESOLVE(function) resolve(library, "curl_" #function, curl.function)
  const bool complete =
      QUORRIN_RESOLVE(global_init) && QUORRIN_RESOLVE(easy_init) && QUORRIN_RESOLVE(easy_setopt) &&
      QUORRIN_RESOLVE(easy_getinfo) && QUORRIN_RESOLVE(easy_cleanup) && QUORRIN_RESOLVE(multi_init) &&
      QUORRIN_RESOLVE(multi_add_handle) && QUORRIN_RESOLVE(multi_remove_handle) &&
      QUORRIN_RESOLVE(multi_perform) && QUORRIN_RESOLVE(multi_poll) && QUORRIN_RESOLVE(multi_info_read) &&
      QUORRIN_RESOLVE(multi_cleanup) && QUORRIN_RESOLVE(share_init) && QUORRIN_RESOLVE(share_setopt) &&
      QUORRIN_RESOLVE(slist_append) && QUORRIN_RESOLVE(slist_free_all);
#undef QUORRIN_RESOLVE
  // The library stays loaded for the rest of the process: transfers on other threads may use it.
  if (!complete || curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
  return &curl;
}

}  // namespace

const CurlLibrary* curlLibrary() {
  static const CurlLibrary* const library = load();
  return library;
}

}  // namespace quorrin
