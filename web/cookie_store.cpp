#include "web/cookie_store.h"

#include <array>
#include <mutex>

#include "web/curl_library.h"

namespace quorrin {

namespace {

// The library calls these from every thread that uses the share; one mutex per kind of data.
std::array<std::mutex, CURL_LOCK_DATA_LAST> shareMutexes;

void lockShare(CURL*, curl_lock_data data, curl_lock_access, void*) { shareMutexes[data].lock(); }
void unlockShare(CURL*, curl_lock_data data, void*) { shareMutexes[data].unlock(); }

class CookieShare {
 public:
  CookieShare() {
    const CurlLibrary* curl = curlLibrary();
    if (curl == nullptr) return;
    share_ = curl->share_init();
    curl->share_setopt(share_, CURLSHOPT_LOCKFUNC, lockShare);
    curl->share_setopt(share_, CURLSHOPT_UNLOCKFUNC, unlockShare);
    curl->share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
  }
  // Left to the process's end: a transfer on another thread may still hold the share.
  CookieShare(const CookieShare&) = delete;
  CookieShare& operator=(const CookieShare&) = delete;
  CURLSH* get() const { return share_; }

 private:
  CURLSH* share_ = nullptr;
};

// Created at the first transfer; it lives as long as the process.
CURLSH* cookieShare() {
  static const CookieShare* const share = new CookieShare();
  return share->get();
}

}  // namespace

void attachCookieStore(CURL* handle) {
  const CurlLibrary* curl = curlLibrary();
  curl->easy_setopt(handle, CURLOPT_SHARE, cookieShare());
  curl->easy_setopt(handle, CURLOPT_COOKIEFILE, "");
}

}  // namespace quorrin
