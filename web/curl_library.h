#pragma once
// The transfer library, loaded when the first request needs it rather than with the program:
// libcurl brings some thirty libraries (TLS, Kerberos, LDAP) whose loading and set-up cost
// milliseconds before the window's first paint. Every call to it goes through this table.
#include <curl/curl.h>

namespace quorrin {

struct CurlLibrary {
  decltype(&curl_global_init) global_init;
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_multi_init) multi_init;
  decltype(&curl_multi_add_handle) multi_add_handle;
  decltype(&curl_multi_remove_handle) multi_remove_handle;
  decltype(&curl_multi_perform) multi_perform;
  decltype(&curl_multi_poll) multi_poll;
  decltype(&curl_multi_info_read) multi_info_read;
  decltype(&curl_multi_cleanup) multi_cleanup;
  decltype(&curl_share_init) share_init;
  decltype(&curl_share_setopt) share_setopt;
  decltype(&curl_slist_append) slist_append;
  decltype(&curl_slist_free_all) slist_free_all;
};

// The library, loaded and its global state set up on the first call (from any thread); nullptr
// when it cannot be loaded, and then every request fails as a dead server's does.
const CurlLibrary* curlLibrary();

}  // namespace quorrin
