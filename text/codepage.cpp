// Code page 936 <-> UTF-8 through ICU. The code-page side uses ICU's "windows-936" converter, so
// the bytes are exactly those of that code page: "?" (0x3F, the converter's own substitution
// byte) for what it cannot represent, U+FFFD for code-page bytes that form no character. The
// UTF-8 side uses u_strFromUTF8WithSub / u_strToUTF8WithSub with U+FFFD for malformed input.
#include "text/codepage.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>
#include <unicode/utypes.h>

#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <vector>

namespace quorrin {

namespace {

class ThreadConverter {
 public:
  ThreadConverter() {
    UErrorCode status = U_ZERO_ERROR;
    converter_ = ucnv_open("windows-936", &status);  // U_AMBIGUOUS_ALIAS_WARNING is success
    if (U_FAILURE(status)) converter_ = nullptr;
  }
  ~ThreadConverter() {
    if (converter_) ucnv_close(converter_);
  }
  ThreadConverter(const ThreadConverter&) = delete;
  ThreadConverter& operator=(const ThreadConverter&) = delete;
  UConverter* get() { return converter_; }

 private:
  UConverter* converter_ = nullptr;
};

// A UConverter is not thread-safe: each thread opens its own on first use.
UConverter* cp936Converter() {
  thread_local ThreadConverter converter;
  UConverter* c = converter.get();
  if (c) ucnv_reset(c);
  return c;
}

constexpr UChar32 kReplacement = 0xFFFD;

}  // namespace

Text utf8ToCp936(std::string_view utf8) {
  if (utf8.empty()) return Text();
  // UTF-8 to UTF-16: at most one UTF-16 unit per byte.
  std::vector<UChar> utf16(utf8.size() + 1);
  int32_t units = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(utf16.data(), static_cast<int32_t>(utf16.size()), &units, utf8.data(),
                       static_cast<int32_t>(utf8.size()), kReplacement, nullptr, &status);
  if (U_FAILURE(status)) return Text();
  UConverter* converter = cp936Converter();
  if (!converter || units == 0) return Text();
  // UTF-16 to code page 936: at most two bytes per unit.
  Text out(static_cast<std::size_t>(units) * 2 + 2, '\0');
  status = U_ZERO_ERROR;
  const int32_t bytes =
      ucnv_fromUChars(converter, out.data(), static_cast<int32_t>(out.size()), utf16.data(), units, &status);
  if (U_FAILURE(status)) return Text();
  out.resize(static_cast<std::size_t>(bytes));
  return out;
}

std::string cp936ToUtf8(const Text& text) {
  if (text.empty()) return std::string();
  UConverter* converter = cp936Converter();
  if (!converter) return std::string();
  // Code page 936 to UTF-16: at most one unit per byte (four-byte GB18030 forms are not part of
  // windows-936).
  std::vector<UChar> utf16(text.size() * 2 + 2);
  UErrorCode status = U_ZERO_ERROR;
  const int32_t units = ucnv_toUChars(converter, utf16.data(), static_cast<int32_t>(utf16.size()),
                                      text.data(), static_cast<int32_t>(text.size()), &status);
  if (U_FAILURE(status)) return std::string();
  // UTF-16 to UTF-8: at most three bytes per unit.
  std::string out(static_cast<std::size_t>(units) * 3 + 1, '\0');
  int32_t bytes = 0;
  status = U_ZERO_ERROR;
  u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &bytes, utf16.data(), units, kReplacement,
                     nullptr, &status);
  if (U_FAILURE(status)) return std::string();
  out.resize(static_cast<std::size_t>(bytes));
  return out;
}

const Text& cp936(std::string_view utf8Literal) {
  // Node-based map: a stored value never moves, so the references handed out stay valid; the
  // map is never freed (constructed once, leaked on purpose) so they outlive static destructors.
  static auto* cache = new std::map<std::string, Text, std::less<>>();
  static auto* lock = new std::shared_mutex();
  {
    std::shared_lock<std::shared_mutex> reading(*lock);
    if (const auto found = cache->find(utf8Literal); found != cache->end()) return found->second;
  }
  Text converted = utf8ToCp936(utf8Literal);
  std::unique_lock<std::shared_mutex> writing(*lock);
  return cache->try_emplace(std::string(utf8Literal), std::move(converted)).first->second;
}

}  // namespace quorrin
