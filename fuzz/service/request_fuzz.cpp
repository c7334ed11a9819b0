// The pieces of a request the service reads itself, each fed the same bytes: a form body's ID
// field, the Range header of a picture, and the Host header or --public-url value its picture
// addresses are built from. Each answer must keep what its reader promises.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "service/server/byte_range.h"
#include "service/server/form_reader.h"
#include "service/server/host_address.h"

namespace {

using namespace quorrin::service;

void check(bool condition) {
  if (!condition) std::abort();
}

// Only a body that names the field has its ID found; anything else is malformed and names none.
void checkFormId(std::string_view body, std::string_view field) {
  const FormId form = readFormId(body, field);
  if (form.status == FormIdStatus::found)
    check(body.find(std::string(field) + "=") != std::string_view::npos);
  else
    check(form.id == -1);
}

// A part lies within the picture; a picture of no bytes has no part.
void checkRange(std::string_view header, std::size_t length) {
  const ByteRange range = requestedRange(header, length);
  if (range.kind == ByteRange::Kind::part) check(range.first <= range.last && range.last < length);
  if (!header.empty() && header.find("bytes") == std::string_view::npos)
    check(range.kind == ByteRange::Kind::whole);
}

// A host is taken as it stands or not at all, and an origin names itself again.
void checkHost(std::string_view value) {
  const std::string host = validatedHost(value);
  check(host.empty() || host == value);
  for (const char c : host) check(c > ' ' && c < 0x7F && c != '/' && c != '@' && c != '"' && c != '\\');
  for (const bool tls : {false, true}) {
    const auto origin = publicOrigin(value, tls);
    if (!origin) continue;
    const std::string_view scheme = origin->starts_with("https://") ? "https://" : "http://";
    check(origin->starts_with(scheme) && (tls || scheme == "http://"));
    const std::string_view rest = std::string_view(*origin).substr(scheme.size());
    check(validatedHost(rest) == rest);
    check(publicOrigin(*origin, tls) == origin);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  for (const std::string_view field : {"pinpaiId", "chexiId", "chexingId"}) checkFormId(input, field);
  for (const std::size_t length : {std::size_t{0}, std::size_t{1}, std::size_t{100}, std::size_t{8} << 20,
                                   std::numeric_limits<std::size_t>::max()})
    checkRange(input, length);
  checkHost(input);
  return 0;
}
