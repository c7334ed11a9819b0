// Percent decoding and the UTF-8 to code page 936 conversion of any answer text.
#include <cstddef>
#include <cstdint>

#include "web/web_client.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const quorrin::Text text(reinterpret_cast<const char*>(data), size);
  quorrin::WebClient client;
  const quorrin::Text decoded = client.percentDecode(text, false);
  // Each escape of three bytes gives at most one byte; nothing else grows.
  if (decoded.size() > text.size()) __builtin_trap();
  client.utf8ToAnsi(decoded);
  client.percentDecode(text, true);
  return 0;
}
