/*
 * Implements the strict pull reader declared beside it. take() is the only step that moves through
 * the source, and it keeps line and column. Every failure throws JsonError at the current place or
 * at a place saved earlier. open_ is a stack with one Container per open object or array: it
 * records whether a comma is due and which keys were seen, and another() pops it at the closing
 * bracket. readValue recurses through nested values and either builds them or drops them, with the
 * same checks either way.
 */
#include "service/catalogue/json_reader.h"

namespace quorrin::service {

namespace {

// checkDepth runs before a value or bracket is taken. So a container can still open at depth 64,
// but any value inside it, at depth 65, is refused. This also bounds the recursion of readValue.
constexpr int kMaxDepth = 64;

[[noreturn]] void failAt(int line, int column, const std::string& what) {
  throw JsonError("line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what);
}

// Encodes one code point as 1 to 4 bytes. For example, U+00E9 gives 0xC0|0x03 = 0xC3, then
// 0x80|0x29 = 0xA9. escapedCharacter never passes a lone surrogate or anything above 0x10FFFF.
void appendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

// A linear search. Duplicate keys are refused while reading, so the first match is the only one.
const JsonValue* JsonValue::find(std::string_view key) const {
  for (const auto& [name, value] : members) {
    if (name == key) return &value;
  }
  return nullptr;
}

JsonValue readJson(std::string_view source) {
  JsonPullReader reader(source);
  // finish() then refuses anything but space after this one value.
  JsonValue document = reader.value();
  reader.finish();
  return document;
}

JsonPullReader::Mark JsonPullReader::here() {
  // Space is skipped first, so the mark points at the value itself. Seeking back then lands where
  // value(), beginObject() and the rest expect to start.
  skipSpace();
  return {position_, line_, column_, depth_};
}

void JsonPullReader::seek(const Mark& mark) {
  position_ = mark.position;
  line_ = mark.line;
  column_ = mark.column;
  depth_ = mark.depth;
}

void JsonPullReader::finish() {
  skipSpace();
  if (!atEnd()) fail("unexpected text after the document");
}

void JsonPullReader::fail(const std::string& what) const { failAt(line_, column_, what); }

char JsonPullReader::take() {
  if (atEnd()) fail("unexpected end of the document");
  // At the end of the source, peek() gives '\0'. Because atEnd() is checked first, running out
  // reads as "unexpected end" rather than as a character.
  const char c = source_[position_++];
  if (c == '\n') {
    ++line_;
    column_ = 1;
  } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
    // For example, "é" is two bytes but advances the column once, so messages point at characters.
    ++column_;  // columns count characters, not the continuation bytes of UTF-8
  }
  return c;
}

void JsonPullReader::expect(char wanted) {
  // This compares before taking. At the end, peek() is '\0', so the message names the wanted
  // character.
  if (peek() != wanted) fail(std::string("expected '") + wanted + "'");
  take();
}

void JsonPullReader::skipSpace() {
  while (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r') take();
}

void JsonPullReader::checkDepth() const {
  if (depth_ > kMaxDepth) fail("nested too deeply");
}

void JsonPullReader::open(char bracket) {
  skipSpace();
  // Depth is checked before the bracket is taken, so the error points at the bracket itself.
  checkDepth();
  expect(bracket);
  ++depth_;
  open_.emplace_back();
}

void JsonPullReader::beginObject() { open('{'); }
void JsonPullReader::beginArray() { open('['); }

// Steps past the comma before the next element, or past the closing bracket.
bool JsonPullReader::another(char closing) {
  skipSpace();
  if (peek() == closing) {
    take();
    --depth_;
    open_.pop_back();
    return false;
  }
  // The first element needs no comma, and every later one needs one. "[1 2]" fails at the 2. In
  // "[1,]" the ']' goes on to readValue, and readNumber refuses it with "expected a value".
  if (!open_.back().empty) {
    expect(',');
    skipSpace();
  }
  open_.back().empty = false;
  return true;
}

bool JsonPullReader::nextMember(std::string& key) {
  if (!another('}')) return false;
  if (peek() != '"') fail("expected a member name in double quotes");
  // The key's place is saved before readString moves past it, so a duplicate is reported at its
  // opening quote.
  const int keyLine = line_, keyColumn = column_;
  key = readString();
  // Keys are checked per container, so the same name in two different objects is accepted.
  if (!open_.back().keys.insert(key).second)
    failAt(keyLine, keyColumn, "the member \"" + key + "\" appears twice");
  skipSpace();
  expect(':');
  skipSpace();
  return true;
}

bool JsonPullReader::nextItem() { return another(']'); }

JsonValue JsonPullReader::readValue(bool keep) {
  // When keep is false, nested values are still parsed and checked in full. Only the items and
  // members are dropped, so skipValue catches every error value() would.
  skipSpace();
  checkDepth();
  JsonValue value;
  // The position is recorded after the space, so it is that of the value's first character.
  value.line = line_;
  value.column = column_;
  switch (peek()) {
    case '{': {
      value.kind = JsonValue::Kind::object;
      beginObject();
      std::string key;
      while (nextMember(key)) {
        JsonValue member = readValue(keep);
        if (keep) value.members.push_back({std::move(key), std::move(member)});
      }
      break;
    }
    case '[':
      value.kind = JsonValue::Kind::array;
      beginArray();
      while (nextItem()) {
        JsonValue item = readValue(keep);
        if (keep) value.items.push_back(std::move(item));
      }
      break;
    case '"':
      value.kind = JsonValue::Kind::string;
      value.text = readString();
      break;
    case 't':
    case 'f':
      value.kind = JsonValue::Kind::boolean;
      value.boolean = peek() == 't';
      // The whole word is compared, so "tru" or "fals" fails here.
      readWord(value.boolean ? "true" : "false");
      break;
    case 'n':
      // Kind is left at its default, null.
      readWord("null");
      break;
    default:
      value.kind = JsonValue::Kind::number;
      // Anything else, including ']' and '}', ends in readNumber. It refuses what does not start
      // like a number.
      value.text = readNumber();
  }
  return value;
}

void JsonPullReader::readWord(std::string_view word) {
  // substr clamps at the end of the source, so a short tail compares unequal instead of throwing.
  if (source_.substr(position_, word.size()) != word) fail("expected a value");
  for (std::size_t i = 0; i < word.size(); ++i) take();
}

unsigned JsonPullReader::hexQuad() {
  unsigned value = 0;
  for (int i = 0; i < 4; ++i) {
    // take() fails first if the source ends within the four digits.
    const char c = take();
    value <<= 4;
    if (c >= '0' && c <= '9')
      value |= c - '0';
    else if (c >= 'a' && c <= 'f')
      value |= c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      value |= c - 'A' + 10;
    else
      fail("\\u needs four hexadecimal digits");
  }
  return value;
}

// The character of a \u escape (and of the low surrogate escape after a high one); errors name
// the escape's backslash at line, column.
std::uint32_t JsonPullReader::escapedCharacter(int line, int column) {
  const std::uint32_t first = hexQuad();
  // A low surrogate on its own is refused, since only a preceding high one may introduce it.
  if (first >= 0xDC00 && first <= 0xDFFF) failAt(line, column, "a low surrogate without its high surrogate");
  if (first < 0xD800 || first > 0xDBFF) return first;
  const auto unpaired = [&] { failAt(line, column, "a high surrogate without its low surrogate"); };
  if (peek() != '\\') unpaired();
  take();
  if (peek() != 'u') unpaired();
  take();
  const std::uint32_t second = hexQuad();
  if (second < 0xDC00 || second > 0xDFFF) unpaired();
  return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
}

// One UTF-8 character; rejects overlong forms, surrogates and truncated sequences.
void JsonPullReader::copyUtf8(std::string& out) {
  // The lead byte's place is saved, so any error in the sequence points at its start.
  const int line = line_, column = column_;
  const auto invalid = [&] { failAt(line, column, "invalid UTF-8"); };
  const auto lead = static_cast<unsigned char>(take());
  int continuation = 0;
  std::uint32_t code = 0;
  // 0xC0 and 0xC1 can only make overlong two-byte forms, and leads from 0xF5 up exceed 0x10FFFF. A
  // lone continuation byte (0x80–0xBF) falls to invalid().
  if (lead >= 0xC2 && lead <= 0xDF)
    continuation = 1, code = lead & 0x1F;
  else if (lead >= 0xE0 && lead <= 0xEF)
    continuation = 2, code = lead & 0x0F;
  else if (lead >= 0xF0 && lead <= 0xF4)
    continuation = 3, code = lead & 0x07;
  else
    invalid();
  out += static_cast<char>(lead);
  for (int i = 0; i < continuation; ++i) {
    // At the end, peek() gives '\0', which fails the continuation test. A cut-off sequence is
    // therefore reported as invalid UTF-8.
    const auto byte = static_cast<unsigned char>(peek());
    if ((byte & 0xC0) != 0x80) invalid();
    code = (code << 6) | (byte & 0x3F);
    out += take();
  }
  // This is the least code point each length may carry. E0 80 80 decodes to 0, which is below
  // 0x800, so it is overlong.
  const std::uint32_t least[] = {0, 0x80, 0x800, 0x10000};
  if (code < least[continuation] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) invalid();
}

std::string JsonPullReader::readString() {
  expect('"');
  std::string out;
  while (true) {
    // This is checked before atEnd(), which is safe because at the end peek() is '\0' and falls
    // through to the end check.
    if (static_cast<unsigned char>(peek()) >= 0x80) {
      copyUtf8(out);
      continue;
    }
    if (atEnd()) fail("unexpected end of the document");
    // Raw bytes below 0x20 must be written as escapes inside a string.
    if (static_cast<unsigned char>(peek()) < 0x20) fail("a control character inside a string");
    // The backslash's place is kept for messages about the escape after it.
    const int line = line_, column = column_;
    const char c = take();
    if (c == '"') return out;
    if (c != '\\') {
      out += c;
    } else {
      const char escape = take();
      switch (escape) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u':
          appendUtf8(out, escapedCharacter(line, column));
          break;
        default:
          failAt(line, column, std::string("unknown escape \\") + escape);
      }
    }
  }
}

std::string JsonPullReader::readNumber() {
  // This follows the JSON grammar: an optional minus, then a lone 0 or digits not starting with 0,
  // then an optional fraction and exponent. So "01", "-", "1." and "+1" all fail.
  const std::size_t start = position_;
  if (peek() == '-') take();
  if (!isDigit()) fail("expected a value");
  if (take() != '0') {
    while (isDigit()) take();
  } else if (isDigit()) {
    fail("a number with a leading zero");
  }
  if (peek() == '.') {
    take();
    if (!isDigit()) fail("a digit must follow the decimal point");
    while (isDigit()) take();
  }
  if (peek() == 'e' || peek() == 'E') {
    take();
    if (peek() == '+' || peek() == '-') take();
    if (!isDigit()) fail("a digit must follow the exponent");
    while (isDigit()) take();
  }
  // The text is returned as written, so "38.90" keeps its trailing zero.
  return std::string(source_.substr(start, position_ - start));
}

}  // namespace quorrin::service
