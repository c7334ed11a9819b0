#pragma once
// A small strict JSON reader (RFC 8259) for catalogue sources: no comments, no trailing commas,
// no duplicate keys, UTF-8 only, nesting at most 64 deep. Numbers keep their source text so
// that a price such as 38.90 is stored exactly as written.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace quorrin::service {

struct JsonMember;

struct JsonValue {
  enum class Kind { null, boolean, number, string, array, object };
  Kind kind = Kind::null;
  bool boolean = false;
  std::string text;  // a string's UTF-8 value, or a number's source text
  std::vector<JsonValue> items;
  std::vector<JsonMember> members;  // in source order
  int line = 1;                     // where the value begins, for messages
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

// Reads a document piece by piece, so that a large one never has to be held as a tree: the caller
// opens objects and arrays and steps through them, and takes whole only the values it wants whole.
// Every check of readJson applies to what is read either way.
class JsonPullReader {
 public:
  // A place in the source to come back to.
  struct Mark {
    std::size_t position = 0;
    int line = 1;
    int column = 1;
    int depth = 0;
  };

  explicit JsonPullReader(std::string_view source) : source_(source) {}

  // Where the next value begins.
  Mark here();
  void seek(const Mark& mark);

  bool atObject() { return here(), peek() == '{'; }
  bool atArray() { return here(), peek() == '['; }

  // Opens the object or array that comes next.
  void beginObject();
  void beginArray();
  // Reads the next member's name and its colon, the member's value coming next; false, having read
  // the closing brace, when the object has no more members.
  bool nextMember(std::string& key);
  // True when another item of the open array comes next; false, having read the closing bracket.
  bool nextItem();

  // The next value, whole.
  JsonValue value() { return readValue(true); }
  // Checks the next value as value() does, keeping nothing of it.
  void skipValue() { readValue(false); }
  // Refuses anything but space after the document.
  void finish();

 private:
  struct Container {
    std::unordered_set<std::string> keys;  // hashed, so that many members are checked in linear time
    bool empty = true;
  };

  [[noreturn]] void fail(const std::string& what) const;
  bool atEnd() const { return position_ >= source_.size(); }
  char peek() const { return atEnd() ? '\0' : source_[position_]; }
  char take();
  void expect(char wanted);
  void skipSpace();
  void checkDepth() const;
  void open(char bracket);
  bool another(char closing);

  JsonValue readValue(bool keep);
  void readWord(std::string_view word);
  unsigned hexQuad();
  std::uint32_t escapedCharacter(int line, int column);
  void copyUtf8(std::string& out);
  std::string readString();
  bool isDigit() const { return peek() >= '0' && peek() <= '9'; }
  std::string readNumber();

  std::string_view source_;
  std::size_t position_ = 0;
  int line_ = 1;
  int column_ = 1;
  int depth_ = 0;  // of the next value
  std::vector<Container> open_;
};

JsonValue readJson(std::string_view source);

}  // namespace quorrin::service
