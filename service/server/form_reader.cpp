/*
 * Walks a form body pair by pair, split on '&' and then on the first '=', and reads the first pair
 * whose name is field.
 */
#include "service/server/form_reader.h"

#include <charconv>

namespace quorrin::service {

namespace {

bool isDecimalInteger(std::string_view value) {
  // One leading minus is allowed; "-" alone then fails the empty check.
  if (!value.empty() && value.front() == '-') value.remove_prefix(1);
  if (value.empty()) return false;
  for (const char c : value) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

FormId readFormId(std::string_view body, std::string_view field) {
  while (true) {
    const std::size_t end = body.find('&');
    const std::string_view pair = body.substr(0, end);
    const std::size_t equals = pair.find('=');
    if (equals != std::string_view::npos && pair.substr(0, equals) == field) {
      const std::string_view value = pair.substr(equals + 1);
      if (!isDecimalInteger(value)) return {};
      FormId found{FormIdStatus::found, -1};
      // A value of twenty nines passes the digit check but overflows, so status stays found with
      // id -1.
      const auto result = std::from_chars(value.data(), value.data() + value.size(), found.id);
      if (result.ec != std::errc()) found.id = -1;
      return found;
    }
    if (end == std::string_view::npos) return {};
    body.remove_prefix(end + 1);
  }
}

}  // namespace quorrin::service
