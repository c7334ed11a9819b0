/*
 * Builds the text of log lines: one escaper for raw bytes, one for UTF-8 text, and the one-line
 * record of a request with its UTC time to the millisecond.
 */
#include "service/server/log_line.h"

#include <cstdio>
#include <ctime>

#include "service/catalogue/answer_writer.h"

namespace quorrin::service {

std::string escapeForLog(std::string_view bytes) {
  // The predicate is true for the space as well, so a field holding a space never splits into two
  // fields.
  return escapeBytes(bytes, [](unsigned char byte) { return byte <= 0x20 || byte >= 0x7F; });
}

std::string escapeControls(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    auto code = static_cast<unsigned char>(utf8[i]);
    // C1 controls are U+0080 to U+009F, in UTF-8 0xC2 followed by 0x80 to 0x9F.
    const bool c1 =
        code == 0xC2 && i + 1 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xE0) == 0x80;
    if (c1) code = static_cast<unsigned char>(utf8[++i]);
    if (c1 || code < 0x20 || code == 0x7F) {
      out += "\\u00";
      out += kHex[code >> 4];
      out += kHex[code & 0xF];
    } else {
      out += static_cast<char>(code);
    }
  }
  return out;
}

std::string requestLogLine(const RequestRecord& request) {
  using namespace std::chrono;
  const auto since = request.time.time_since_epoch();
  const std::time_t seconds = duration_cast<std::chrono::seconds>(since).count();
  // Only the part below a second is kept: 5123 ms after the epoch prints as second 5 and ".123".
  const auto millis = duration_cast<milliseconds>(since).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char time[80];
  std::snprintf(time, sizeof time, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
  const auto field = [](std::string_view text) {
    // An empty field prints "-" so every line keeps its seven space-separated fields.
    return text.empty() ? std::string("-") : escapeForLog(text);
  };
  return std::string(time) + " " + field(request.client) + " " + field(request.method) + " " +
         field(request.target) + " " + std::to_string(request.status) + " " +
         std::to_string(request.bodyBytes) + " " + std::to_string(request.took.count()) + "us";
}

}  // namespace quorrin::service
