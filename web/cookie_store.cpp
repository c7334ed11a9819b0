#include "web/cookie_store.h"

#include <array>
#include <mutex>

namespace quorrin {

namespace {

// The library calls these from every thread that uses the share; one mutex per kind of data.
std::array<std::mutex, CURL_LOCK_DATA_LAST> shareMutexes;

void lockShare(CURL*, curl_lock_data data, curl_lock_access, void*) { shareMutexes[data].lock(); }
void unlockShare(CURL*, curl_lock_data data, void*) { shareMutexes[data].unlock(); }

class CookieShare {
 public:
  CookieShare() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    share_ = curl_share_init();
    curl_share_setopt(share_, CURLSHOPT_LOCKFUNC, lockShare);
    curl_share_setopt(share_, CURLSHOPT_UNLOCKFUNC, unlockShare);
    curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
  }
  // Left to the process's end: a transfer on another thread may still hold the share.
  CookieShare(const CookieShare&) = delete;
  CookieShare& operator=(const CookieShare&) = delete;
  CURLSH* get() const { return share_; }

 private:
  CURLSH* share_ = nullptr;
};

}  // namespace

CURLSH* cookieShare() {
  static const CookieShare* const share = new CookieShare();
  return share->get();
}

void attachCookieStore(CURL* handle) {
  curl_easy_setopt(handle, CURLOPT_SHARE, cookieShare());
  curl_easy_setopt(handle, CURLOPT_COOKIEFILE, "");
}

void storeCookieLine(const Text& line) {
  CURL* handle = curl_easy_init();
  if (!handle) return;
  attachCookieStore(handle);  // the cookie list must come after the share
  curl_easy_setopt(handle, CURLOPT_COOKIELIST, line.c_str());
  curl_easy_cleanup(handle);
}

TextList storedCookieLines() {
  TextList lines;
  CURL* handle = curl_easy_init();
  if (!handle) return lines;
  attachCookieStore(handle);
  curl_slist* cookies = nullptr;
  if (curl_easy_getinfo(handle, CURLINFO_COOKIELIST, &cookies) == CURLE_OK) {
    for (const curl_slist* line = cookies; line; line = line->next) lines.emplace_back(line->data);
  }
  curl_slist_free_all(cookies);
  curl_easy_cleanup(handle);
  return lines;
}

void clearCookieStore() { storeCookieLine("ALL"); }

}  // namespace quorrin
