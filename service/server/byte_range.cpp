/*
 * Turns one Range header value into a ByteRange within length bytes. A missing unit, a comma, a
 * missing dash or a bad number gives whole. A zero-byte suffix, an empty resource or a start at or
 * past the end gives unsatisfiable. Anything else gives an inclusive part, clipped to the last
 * byte. Blanks around the unit and each number are allowed.
 */
#include "service/server/byte_range.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace quorrin::service {

namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Digits only, no sign; nothing when empty, not digits or beyond size_t.
std::optional<std::size_t> position(std::string_view digits) {
  std::size_t value = 0;
  if (digits.empty() || digits.front() == '+' || digits.front() == '-') return std::nullopt;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Trailing characters such as "12a" and values that overflow size_t are both refused.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

}  // namespace

ByteRange requestedRange(std::string_view header, std::size_t length) {
  constexpr std::string_view kUnit = "bytes=";
  header = trimmed(header);
  if (!header.starts_with(kUnit)) return {};
  const std::string_view spec = trimmed(header.substr(kUnit.size()));
  if (spec.find(',') != std::string_view::npos) return {};
  const std::size_t dash = spec.find('-');
  if (dash == std::string_view::npos) return {};
  const std::string_view from = trimmed(spec.substr(0, dash));
  const std::string_view to = trimmed(spec.substr(dash + 1));

  if (from.empty()) {  // the last N bytes
    const std::optional<std::size_t> suffix = position(to);
    if (!suffix) return {};
    if (*suffix == 0 || length == 0) return {ByteRange::Kind::unsatisfiable};
    // With length 100, "-30" gives 70 to 99, and "-500" is clipped to the whole 0 to 99.
    const std::size_t count = std::min(*suffix, length);
    return {ByteRange::Kind::part, length - count, length - 1};
  }
  const std::optional<std::size_t> first = position(from);
  if (!first) return {};
  std::optional<std::size_t> last = length == 0 ? 0 : length - 1;
  if (!to.empty()) {
    last = position(to);
    // A reversed range such as "50-10" falls back to whole rather than unsatisfiable.
    if (!last || *last < *first) return {};
  }
  if (*first >= length) return {ByteRange::Kind::unsatisfiable};
  // With length 100, "90-200" gives 90 to 99, while "100-" was already unsatisfiable above.
  return {ByteRange::Kind::part, *first, std::min(*last, length - 1)};
}

}  // namespace quorrin::service
