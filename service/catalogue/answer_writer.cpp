/*
 * Builds the service's escaped answer texts: list answers and detail records in the fixed order
 * and with the markers that readers cut them by. It also holds the percent-escaping and the check
 * that keeps catalogue texts from breaking that layout. detailAnswerParts writes a record once,
 * split where the picture origin goes, and detailAnswer joins the two halves around each request's
 * origin. Every field is appended with a trailing comma, which the closing brace later replaces.
 */
#include "service/catalogue/answer_writer.h"

#include <cstdint>

namespace quorrin::service {

namespace {

void appendQuoted(std::string& out, std::string_view text) {
  out += '"';
  out += text;
  out += '"';
}

// "key":"value", or "key":value, for numbers.
void appendField(std::string& out, const char* key, std::string_view value) {
  appendQuoted(out, key);
  out += ':';
  appendQuoted(out, value);
  out += ',';
}

void appendField(std::string& out, const char* key, std::int64_t value) {
  appendQuoted(out, key);
  out += ':';
  out += std::to_string(value);
  out += ',';
}

// Identifies the aspiration the way catalogue services commonly number it.
int flowModeId(const std::string& aspiration) {
  // Any text other than these three gives 0.
  if (aspiration == "自然吸气") return 1;
  if (aspiration == "涡轮增压") return 2;
  if (aspiration == "机械增压") return 3;
  return 0;
}

}  // namespace

std::string listAnswer(const std::vector<CatalogueEntry>& entries) {
  std::string out = "{\"result\":[";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i) out += ',';
    out += '[';
    // The ID is quoted like the name, so every entry reads ["id","name"].
    appendQuoted(out, std::to_string(entries[i].id));
    out += ',';
    appendQuoted(out, entries[i].name);
    out += ']';
  }
  out += "]}";
  return percentEscape(out);
}

std::string picturePath(const StoredModel& model) {
  return "/pictures/" + std::to_string(model.id) + "." + model.pictureFileType;
}

std::string detailAnswer(const DetailAnswerParts& parts, std::string_view pictureOrigin) {
  return parts.beforeOrigin + percentEscape(pictureOrigin) + parts.afterOrigin;
}

DetailAnswerParts detailAnswerParts(const StoredModel& m) {
  std::string before = "{\"result\":{";
  appendField(before, "specid", m.id);
  // The price comes first so that no name can hold an earlier "价:".
  appendField(before, "price", "厂商指导价:" + m.price + "万");
  // The record splits inside the picture's value: before ends with "specpicture":" and out opens
  // with the path, so the origin lands directly in front of the path.
  appendQuoted(before, "specpicture");
  before += ":\"";
  std::string out = picturePath(m) + "\",";
  appendField(out, "specminprice", m.price);
  appendField(out, "specname", m.name);
  appendField(out, "seriesname", m.seriesName);
  appendField(out, "levelname", m.level);
  appendField(out, "specpicount", 1);
  appendField(out, "specenginename", m.engine);
  appendField(out, "specstructuredoor", m.doors);
  appendField(out, "specstructureseat", m.seats);
  appendField(out, "specstructuretypename", m.body);
  appendField(out, "spectransmission", m.transmission);
  appendField(out, "specstate", "在售");
  appendField(out, "specoiloffical", m.fuelConsumption);
  appendField(out, "speclength", m.length);
  appendField(out, "specwidth", m.width);
  appendField(out, "specheight", m.height);
  appendField(out, "specweight", m.weight);
  appendField(out, "specdrivingmodename", m.drive);
  appendField(out, "specflowmodeid", flowModeId(m.aspiration));
  appendField(out, "specflowmodename", m.aspiration);
  appendField(out, "specdisplacement", m.displacement);
  appendField(out, "specenginepower", m.power);
  appendField(out, "specparamisshow", 1);
  // One key more, last, where the catalogue knows the energy type: readers of the keys above
  // find them as before.
  if (!m.energy.empty()) appendField(out, "specenergytype", m.energy);
  // Turns the last field's trailing comma into the record's closing brace; specparamisshow is
  // always written, so a comma is always there.
  out.back() = '}';
  out += '}';
  // Escaping maps each byte on its own, so the escaped halves joined around an escaped origin
  // equal the escaping of the whole record.
  return {percentEscape(before), percentEscape(out)};
}

std::string percentEscape(std::string_view utf8) {
  // The lambda captures nothing, so it converts to the plain function pointer that escapeBytes
  // takes; a literal "%" becomes "%25".
  return escapeBytes(utf8, [](unsigned char byte) { return byte < 0x20 || byte >= 0x7F || byte == '%'; });
}

std::string escapeBytes(std::string_view bytes, bool (*mustEscape)(unsigned char byte)) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (mustEscape(byte)) {
      out += '%';
      // High nibble first, in upper-case hex: byte 0x0A becomes %0A.
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

const char* layoutConflict(std::string_view text, bool isName) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return "holds a control character";
    if (c == '"') return "holds a double quote";
    if (c == '\\') return "holds a backslash";
    if (isName && c == ',') return "holds a comma, which ends a list name";
    if (isName && c == '|') return "holds \"|\", which splits a list entry";
  }
  // Characters that reverse the direction of the text after them would show a name other than
  // the one stored: U+202A to U+202E and U+2066 to U+2069.
  for (const char* control :
       {"\u202A", "\u202B", "\u202C", "\u202D", "\u202E", "\u2066", "\u2067", "\u2068", "\u2069"}) {
    // The direction controls are searched for as UTF-8 byte sequences, and they conflict only in
    // names.
    if (isName && text.find(control) != std::string_view::npos)
      return "holds a character that turns the text's direction";
  }
  // These markers are checked in every text, because readers find list brackets, the price and the
  // picture address by searching for them literally.
  for (const char* marker : {"[", "]", "价:", "http://", "https://"}) {
    if (text.find(marker) != std::string_view::npos) return "holds a list, price or address marker";
  }
  // A value that contained a key name could be taken for that key by a reader that searches the
  // record literally.
  for (const char* key : kDetailKeys) {
    if (text.find(key) != std::string_view::npos) return "holds the name of a specification key";
  }
  return nullptr;
}

}  // namespace quorrin::service
