#include "service/catalogue/importer.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <variant>
#include <vector>

#include "service/catalogue/answer_writer.h"
#include "service/catalogue/catalogue_schema.h"
#include "service/catalogue/catalogue_store.h"
#include "service/catalogue/json_reader.h"
#include "service/catalogue/partial_file.h"
#include "service/catalogue/program_brands.h"
#include "service/catalogue/regular_file.h"

namespace quorrin::service {

namespace {

constexpr std::uintmax_t kMaxPictureBytes = 8 * 1024 * 1024;
constexpr std::uintmax_t kMaxSourceBytes = 64 * 1024 * 1024;
// Far beyond any real name or value, and short enough for a list line and a detail row.
constexpr std::size_t kMaxTextCharacters = 200;
// Prices are in 万元: nine digits before the point are far beyond any car.
constexpr std::size_t kMaxPriceWholeDigits = 9;

using Kind = JsonValue::Kind;
using Members = std::span<const char* const>;

constexpr const char* kRootMembers[] = {"brands"};
constexpr const char* kBrandMembers[] = {"id", "name", "series"};
constexpr const char* kSeriesMembers[] = {"id", "name", "models"};
constexpr const char* kModelMembers[] = {
    "id",           "name",       "price",  "level",  "body",    "doors",        "seats",
    "length",       "width",      "height", "weight", "engine",  "transmission", "fuel",
    "displacement", "aspiration", "drive",  "power",  "picture", "colour",       "energy"};
// A model's optional energy type.
constexpr const char* kEnergyTypes[] = {"汽油",   "柴油",   "油电混合", "插电式混合动力",
                                        "增程式", "纯电动", "燃料电池"};
// The program keeps an ID as a 32-bit item value and sends it back through integerToText.
constexpr std::int64_t kMaxId = 2'147'483'647;

[[noreturn]] void fail(const JsonValue& at, const std::string& where, const std::string& what) {
  throw std::runtime_error("line " + std::to_string(at.line) + ", column " + std::to_string(at.column) +
                           ": " + where + what);
}

// Characters of UTF-8 text: every byte but the continuation bytes.
std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

bool allows(Members allowed, std::string_view key) {
  for (const char* name : allowed) {
    if (key == name) return true;
  }
  return false;
}

// True when every allowed member is there.
bool hasAll(const JsonValue& object, Members allowed) {
  std::size_t present = 0;
  for (const auto& member : object.members) present += allows(allowed, member.key);
  return present == allowed.size();
}

// One object of the source with the context used in its messages.
class Node {
 public:
  Node(const JsonValue& value, std::string where, Members allowed)
      : value_(value), where_(std::move(where)), allowed_(allowed) {
    if (value.kind != Kind::object) fail(value, where_, "expected an object");
    checkMembers();
  }

  // Again for an object read piece by piece: its members after its list arrive after it was opened.
  void checkMembers() const {
    for (const auto& [key, member] : value_.members) {
      if (!allows(allowed_, key)) fail(member, where_, "unknown member \"" + key + "\"");
    }
  }

  const JsonValue& member(const char* key, Kind kind, const char* kindName) const {
    const JsonValue* found = value_.find(key);
    if (!found) fail(value_, where_, std::string("missing member \"") + key + "\"");
    if (found->kind != kind) fail(*found, where_, std::string("\"") + key + "\" must be " + kindName);
    return *found;
  }

  std::int64_t integer(const char* key, std::int64_t least, std::int64_t most) const {
    const JsonValue& number = member(key, Kind::number, "a number");
    const std::string& text = number.text;
    const bool plain = text.find_first_of(".eE") == std::string::npos && text.size() <= 18;
    const std::int64_t value = plain ? std::stoll(text) : least - 1;
    if (value < least || value > most)
      fail(number, where_,
           std::string("\"") + key + "\" must be a whole number from " + std::to_string(least) + " to " +
               std::to_string(most));
    return value;
  }

  std::string text(const char* key, bool isName = false) const {
    const JsonValue& string = member(key, Kind::string, "a string");
    if (string.text.empty()) fail(string, where_, std::string("\"") + key + "\" is empty");
    if (characterCount(string.text) > kMaxTextCharacters)
      fail(string, where_,
           std::string("\"") + key + "\" is longer than " + std::to_string(kMaxTextCharacters) +
               " characters");
    if (const char* conflict = layoutConflict(string.text, isName))
      fail(string, where_, std::string("\"") + key + "\" " + conflict);
    return string.text;
  }

  // An optional member that is one of the choices; empty when it is absent.
  std::string optionalChoice(const char* key, Members choices) const {
    if (!value_.find(key)) return {};
    const JsonValue& string = member(key, Kind::string, "a string");
    if (!allows(choices, string.text)) {
      std::string listed;
      for (const char* choice : choices) listed += std::string(listed.empty() ? "" : ", ") + choice;
      fail(string, where_, std::string("\"") + key + "\" must be one of " + listed);
    }
    return string.text;
  }

  // A price in 万元 written as plain decimals, kept as written.
  std::string price(const char* key) const {
    const JsonValue& number = member(key, Kind::number, "a number");
    const std::string& text = number.text;
    // Checked as text, never converted, so that no price is too small or too large to check.
    const bool positive = text.find_first_of("123456789") != std::string::npos;
    const std::size_t wholeDigits = text.find('.') == std::string::npos ? text.size() : text.find('.');
    if (text.find_first_of("-eE") != std::string::npos || !positive || wholeDigits > kMaxPriceWholeDigits)
      fail(number, where_,
           std::string("\"") + key + "\" must be a positive decimal number below 1000000000 such as 38.98");
    return text;
  }

  // A text that is a decimal number (digits, then optionally a point and digits) followed by one of
  // the letters in units, or by nothing.
  std::string decimalText(const char* key, std::string_view units, const char* example) const {
    const std::string value = text(key);
    const auto digitsFrom = [&](std::size_t at) {
      while (at < value.size() && value[at] >= '0' && value[at] <= '9') ++at;
      return at;
    };
    std::size_t end = digitsFrom(0);
    bool number = end > 0;
    if (number && end < value.size() && value[end] == '.') {
      const std::size_t fraction = digitsFrom(end + 1);
      number = fraction > end + 1;
      end = fraction;
    }
    const std::string_view unit = std::string_view(value).substr(end);
    if (!number || unit.size() > 1 || (unit.size() == 1 && units.find(unit[0]) == std::string_view::npos))
      fail(*value_.find(key), where_,
           std::string("\"") + key + "\" must be a decimal number such as " + example);
    return value;
  }

  // The optional "#RRGGBB" paint of a drawn picture.
  void checkColour(const char* key) const {
    if (!value_.find(key)) return;
    const JsonValue& colour = member(key, Kind::string, "a string");
    const std::string& text = colour.text;
    const bool valid = text.size() == 7 && text[0] == '#' &&
                       text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!valid) fail(colour, where_, std::string("\"") + key + "\" must be #RRGGBB such as #1f4e99");
  }

  void checkList(const char* key) const { member(key, Kind::array, "an array"); }
  const JsonValue& value() const { return value_; }
  const std::string& where() const { return where_; }

 private:
  const JsonValue& value_;
  std::string where_;
  Members allowed_;
};

// Rejects a second use of an ID within its kind.
void claimId(std::unordered_set<std::int64_t>& used, std::int64_t id, const Node& node) {
  if (!used.insert(id).second)
    fail(node.value(), node.where(), "the ID " + std::to_string(id) + " is used twice");
}

struct Blob {
  std::string bytes;
};

class Database {
 public:
  explicit Database(const std::filesystem::path& path) {
    openSqliteFilesWithoutBlocking();
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
      failHere(path.string());
  }
  ~Database() {
    for (sqlite3_stmt* statement : statements_) sqlite3_finalize(statement);
    sqlite3_close(db_);
  }

  void execute(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
      failHere("cannot write the catalogue");
  }

  sqlite3_stmt* prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK)
      failHere("cannot write the catalogue");
    statements_.push_back(statement);
    return statement;
  }

  // Binds the values in order, runs the insert and resets it.
  void insert(sqlite3_stmt* statement,
              std::initializer_list<std::variant<std::int64_t, std::string, Blob>> values) {
    int index = 1;
    for (const auto& value : values) {
      if (const auto* number = std::get_if<std::int64_t>(&value)) {
        sqlite3_bind_int64(statement, index++, *number);
        writtenBytes_ += sizeof *number;
      } else if (const auto* blob = std::get_if<Blob>(&value)) {
        writtenBytes_ += blob->bytes.size();
        sqlite3_bind_blob(statement, index++, blob->bytes.data(), static_cast<int>(blob->bytes.size()),
                          SQLITE_TRANSIENT);
      } else {
        const std::string& text = std::get<std::string>(value);
        writtenBytes_ += text.size();
        sqlite3_bind_text(statement, index++, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      }
    }
    if (sqlite3_step(statement) != SQLITE_DONE) failHere("cannot write the catalogue");
    sqlite3_reset(statement);
  }

  // The bytes of every value inserted so far: what the catalogue holds, near enough.
  std::uintmax_t writtenBytes() const { return writtenBytes_; }

 private:
  [[noreturn]] void failHere(const std::string& what) {
    throw std::runtime_error(what + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory"));
  }

  sqlite3* db_ = nullptr;
  std::vector<sqlite3_stmt*> statements_;
  std::uintmax_t writtenBytes_ = 0;
};

// The picture files of the catalogue, each written once however many models show it: a file is
// known by its identity (a second name or link to it counts as the same file) and its type.
class PictureTable {
 public:
  PictureTable(Database& db, std::filesystem::path dir)
      : db_(db),
        dir_(std::move(dir)),
        insert_(db.prepare("INSERT INTO picture (id, type, bytes) VALUES (?, ?, ?)")) {}

  struct Shown {
    std::string fileType;
    std::int64_t id;
  };

  // The model's picture, read and written when it is a file not seen before.
  Shown of(const Node& model) {
    const JsonValue& entry = model.member("picture", Kind::string, "a string");
    const std::string& name = entry.text;
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.front() == '.')
      fail(entry, model.where(), "\"picture\" must be a plain file name in the picture directory");
    const std::string extension = std::filesystem::path(name).extension().string();
    const std::string fileType = extension == ".jpeg" ? "jpg" : extension.empty() ? "" : extension.substr(1);
    struct Magic {
      const char* fileType;
      std::string_view bytes;
    };
    static constexpr Magic kMagic[] = {
        {"jpg", "\xFF\xD8\xFF"}, {"png", "\x89PNG\r\n\x1A\n"}, {"gif", "GIF8"}};
    for (const Magic& magic : kMagic) {
      if (fileType != magic.fileType) continue;
      try {
        const OpenedFile file((dir_ / name).string());
        const Key key{file.status().st_dev, file.status().st_ino, fileType};
        if (const auto known = ids_.find(key); known != ids_.end()) return {fileType, known->second};
        std::string bytes = file.readAll(kMaxPictureBytes);
        if (!std::string_view(bytes).starts_with(magic.bytes))
          fail(entry, model.where(), name + " is not a " + fileType + " file");
        const std::int64_t id = static_cast<std::int64_t>(ids_.size()) + 1;
        db_.insert(insert_, {id, fileType, Blob{std::move(bytes)}});
        ids_.emplace(key, id);
        return {fileType, id};
      } catch (const FileRefused& e) {
        fail(entry, model.where(), e.what());
      }
    }
    fail(entry, model.where(), "\"picture\" must end in .jpg, .jpeg, .png or .gif");
  }

 private:
  using Key = std::tuple<dev_t, ino_t, std::string>;
  Database& db_;
  std::filesystem::path dir_;
  sqlite3_stmt* insert_;
  std::map<Key, std::int64_t> ids_;
};

// Reads an object with one list member from the reader, keeping its other members as values and
// its list as an empty array at the list's place, so that the list's items are read one at a time.
// opened(object) checks the object and returns it as a Node; item(node) then reads each item. The
// list is read when the rest of the object is known: at once when it comes last, as in the sources we
// write, otherwise after the object's end, by going back to it.
template <typename Opened, typename Item>
void streamObject(JsonPullReader& reader, Members members, const char* listKey, Opened opened, Item item) {
  if (!reader.atObject()) {
    opened(reader.value());  // refuses anything but an object
    return;
  }
  JsonValue object;
  object.kind = Kind::object;
  const JsonPullReader::Mark start = reader.here();
  object.line = start.line;
  object.column = start.column;
  const auto readList = [&](const Node& node) {
    reader.beginArray();
    while (reader.nextItem()) item(node);
  };

  std::optional<Node> node;
  std::optional<JsonPullReader::Mark> deferredList;
  reader.beginObject();
  std::string key;
  while (reader.nextMember(key)) {
    if (key != listKey || !reader.atArray()) {
      object.members.push_back({std::move(key), reader.value()});
      continue;
    }
    const JsonPullReader::Mark list = reader.here();
    JsonValue placeholder;
    placeholder.kind = Kind::array;
    placeholder.line = list.line;
    placeholder.column = list.column;
    object.members.push_back({std::move(key), std::move(placeholder)});
    if (hasAll(object, members)) {
      node.emplace(opened(object));
      readList(*node);
    } else {
      deferredList = list;
      reader.skipValue();
    }
  }
  if (!node) node.emplace(opened(object));
  node->checkMembers();
  if (deferredList) {
    const JsonPullReader::Mark after = reader.here();
    reader.seek(*deferredList);
    readList(*node);
    reader.seek(after);
  }
}
void writeCatalogue(std::string_view source, const std::filesystem::path& pictureDir,
                    const std::filesystem::path& output, std::uintmax_t maxBytes, ImportSummary& summary) {
  Database db(output);
  db.execute("PRAGMA journal_mode = OFF; BEGIN");
  db.execute(kCatalogueSchema);
  db.execute(("PRAGMA user_version = " + std::to_string(CatalogueStore::kSchemaVersion)).c_str());
  sqlite3_stmt* insertBrand = db.prepare("INSERT INTO brand (id, name) VALUES (?, ?)");
  sqlite3_stmt* insertSeries =
      db.prepare("INSERT INTO series (id, brand_id, position, name) VALUES (?, ?, ?, ?)");
  sqlite3_stmt* insertModel = db.prepare(
      "INSERT INTO model (id, series_id, position, name, price, level, body, doors, seats, length, width, "
      "height, "
      "weight, engine, transmission, fuel_consumption, displacement, aspiration, drive, power, picture_type, "
      "picture_id, energy) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  PictureTable pictures(db, pictureDir);

  std::unordered_set<std::int64_t> brandIds, seriesIds, modelIds;
  std::int64_t brandId = 0, seriesId = 0, seriesPosition = 0, modelPosition = 0;

  const auto readModel = [&](JsonPullReader& reader, const Node& series) {
    const JsonValue modelValue = reader.value();
    const std::string modelWhere = series.where() + "model ";
    const std::int64_t modelId = Node(modelValue, modelWhere, kModelMembers).integer("id", 1, kMaxId);
    const Node model(modelValue, modelWhere + std::to_string(modelId) + ": ", kModelMembers);
    claimId(modelIds, modelId, model);
    model.checkColour("colour");
    const PictureTable::Shown picture = pictures.of(model);
    db.insert(insertModel, {modelId,
                            seriesId,
                            modelPosition++,
                            model.text("name", true),
                            model.price("price"),
                            model.text("level"),
                            model.text("body"),
                            model.integer("doors", 0, 9),
                            model.integer("seats", 1, 99),
                            model.integer("length", 1, 99999),
                            model.integer("width", 1, 99999),
                            model.integer("height", 1, 99999),
                            model.integer("weight", 1, 99999),
                            model.text("engine"),
                            model.text("transmission"),
                            model.text("fuel"),
                            model.decimalText("displacement", "TL", "2.0 or 2.0T"),
                            model.text("aspiration"),
                            model.text("drive"),
                            model.integer("power", 0, 9999),
                            picture.fileType,
                            picture.id,
                            model.optionalChoice("energy", kEnergyTypes)});
    if (db.writtenBytes() > maxBytes)
      fail(modelValue, model.where(),
           "the catalogue would hold more than " + std::to_string(maxBytes) +
               " bytes; --max-catalogue SIZE raises the limit");
    ++summary.models;
  };

  const auto openSeries = [&](const std::string& brandWhere) {
    return [&, seriesWhere = brandWhere + "series "](const JsonValue& value) {
      seriesId = Node(value, seriesWhere, kSeriesMembers).integer("id", 1, kMaxId);
      Node series(value, seriesWhere + std::to_string(seriesId) + ": ", kSeriesMembers);
      claimId(seriesIds, seriesId, series);
      db.insert(insertSeries, {seriesId, brandId, seriesPosition++, series.text("name", true)});
      series.checkList("models");
      ++summary.series;
      modelPosition = 0;
      return series;
    };
  };

  const auto openBrand = [&](const JsonValue& value) {
    brandId = Node(value, "a brand: ", kBrandMembers).integer("id", 1, kMaxId);
    Node brand(value, "brand " + std::to_string(brandId) + ": ", kBrandMembers);
    claimId(brandIds, brandId, brand);
    if (!programOffersBrand(brandId)) summary.brandsNotInProgram.push_back(brandId);
    db.insert(insertBrand, {brandId, brand.text("name", true)});
    brand.checkList("series");
    ++summary.brands;
    seriesPosition = 0;
    return brand;
  };

  const auto openRoot = [](const JsonValue& value) {
    Node root(value, "", kRootMembers);
    root.checkList("brands");
    return root;
  };

  JsonPullReader reader(source);
  streamObject(reader, kRootMembers, "brands", openRoot, [&](const Node&) {
    streamObject(reader, kBrandMembers, "series", openBrand, [&](const Node& brand) {
      streamObject(reader, kSeriesMembers, "models", openSeries(brand.where()),
                   [&](const Node& series) { readModel(reader, series); });
    });
  });
  reader.finish();
  db.execute("COMMIT");
}

}  // namespace

ImportSummary importCatalogue(const std::filesystem::path& source, const std::filesystem::path& pictureDir,
                              const std::filesystem::path& output, std::uintmax_t maxCatalogueBytes) {
  std::string text;
  std::optional<struct stat> replaced;
  try {
    text = OpenedFile(source.string()).readAll(kMaxSourceBytes);
    replaced = existingRegularFile(output.string());
  } catch (const FileRefused& e) {
    throw std::runtime_error(e.what());
  }
  std::error_code error;
  if (std::filesystem::equivalent(source, output, error))
    throw std::runtime_error(output.string() + ": is the source itself; name another catalogue file");

  // A file of this run's own beside the target, renamed over it when whole: the service never
  // sees a half-written catalogue, and imports running at once never write into one file.
  PartialFile partial(output);
  ImportSummary summary;
  try {
    writeCatalogue(text, pictureDir, partial.path(), maxCatalogueBytes, summary);
    partial.renameOver(output, replaced);
  } catch (const std::exception& e) {
    throw std::runtime_error(source.string() + ": " + e.what());
  }
  return summary;
}

}  // namespace quorrin::service
