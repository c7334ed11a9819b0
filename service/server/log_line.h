#pragma once
// The service's log on standard error: whole lines only in each write, so that lines from
// different threads never mix, and nothing in a line that a terminal would act on.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorrin::service {

// bytes with every byte outside printable ASCII, and the space that separates a line's fields,
// written as %XX.
std::string escapeForLog(std::string_view bytes);

// UTF-8 text with its control characters (C0, DEL and C1) written as \u00XX, for messages that
// quote paths or catalogue texts; everything else stays as it is.
std::string escapeControls(std::string_view utf8);

// One request as its log line tells it; method and target as received, "-" when unknown.
struct RequestRecord {
  std::chrono::system_clock::time_point time;
  std::string_view client;
  std::string_view method;
  std::string_view target;
  int status = 0;
  std::size_t bodyBytes = 0;
  std::chrono::microseconds took{};
};

// "2026-12-12T19:00:00.123Z 127.0.0.1 POST /loan/index/getChexiInfos 200 48 95us": time in UTC,
// client address, method, target (both through escapeForLog), status, body bytes sent,
// microseconds from the request's first byte to its answer sent.
std::string requestLogLine(const RequestRecord& request);

// Writes text and a newline to standard error at once, after any lines gathered before it.
void writeLogLine(std::string text);

// Keeps text and a newline to be written with other lines, so that a request costs no write of its
// own: written when the gathered lines reach 32 KiB, or at the next flushLog() or writeLogLine().
void gatherLogLine(std::string_view text);

// Writes the gathered lines. The server calls it regularly and when it ends, so that no line is
// kept for long or lost.
void flushLog();

}  // namespace quorrin::service
