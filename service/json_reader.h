#pragma once
// A small strict JSON reader (RFC 8259) for catalogue sources: no comments, no trailing commas,
// no duplicate keys, UTF-8 only, nesting at most 64 deep. Numbers keep their source text so
// that a price such as 38.90 is stored exactly as written.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quorrin::service {

struct JsonMember;

struct JsonValue {
  enum class Kind { Null, Boolean, Number, String, Array, Object };
  Kind kind = Kind::Null;
  bool boolean = false;
  std::string text;  // a string's UTF-8 value, or a number's source text
  std::vector<JsonValue> items;
  std::vector<JsonMember> members;  // in source order
  int line = 1;  // where the value begins, for messages
  int column = 1;

  // The member named key, or nullptr.
  const JsonValue* find(std::string_view key) const;
};

// Declared apart so that the value type is complete where a member holds one.
struct JsonMember {
  std::string key;
  JsonValue value;
};

// Thrown with "line L, column C: what went wrong".
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

JsonValue readJson(std::string_view source);

}  // namespace quorrin::service
