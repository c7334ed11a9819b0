/*
 * Opens a catalogue file through a read-only, immutable SQLite URI and accepts its user_version
 * only from kOldestSchemaVersion to kSchemaVersion. It notes whether model has an energy column
 * and prepares the three list queries once, for reuse. forEachModel and forEachPictureFile prepare
 * their query on each call and pick its text by the layout index schemaVersion_ -
 * kOldestSchemaVersion: 0 for version 1, 1 for version 2. Every query runs through run, which
 * resets the statement around its steps and turns any step error into CatalogueError.
 */
#include "service/catalogue/catalogue_store.h"

#include <sqlite3.h>

#include <cctype>

#include "service/catalogue/regular_file.h"

namespace quorrin::service {

namespace {

constexpr const char* kBrandsQuery = "SELECT id, name FROM brand ORDER BY id";
constexpr const char* kSeriesQuery = "SELECT id, name FROM series WHERE brand_id = ?1 ORDER BY position";
constexpr const char* kModelsQuery = "SELECT id, name FROM model WHERE series_id = ?1 ORDER BY position";
// Gives a row only when the model table has a column named energy.
constexpr const char* kEnergyColumnQuery = "SELECT 1 FROM pragma_table_info('model') WHERE name = 'energy'";
// A catalogue of the first layout keeps each model's picture in its own row, so the model's ID names
// its picture file; the current one keeps each picture file once, in a table of its own.
constexpr const char* kPictureFileColumns[] = {"m.id", "m.picture_id"};
// Indexed by layout. Version 1 uses the model's own ID as the file ID. Version 2 reads only the
// files some model refers to, so rows that no model uses are never loaded.
constexpr const char* kEveryPictureFileQueries[] = {
    "SELECT id, picture FROM model",
    "SELECT id, bytes FROM picture WHERE id IN (SELECT picture_id FROM model)"};

// A catalogue imported before models had an energy type has no energy column: it reads as empty.
std::string everyModelQuery(bool withEnergy, int layout) {
  // The column order must match the reads in forEachModel. The '' placeholder keeps 22 columns
  // either way, so the picture file ID is always column 21.
  return std::string(
             "SELECT m.id, m.name, s.name, m.price, m.level, m.body, m.doors, m.seats, m.length, m.width, "
             "m.height, m.weight, m.engine, m.transmission, m.fuel_consumption, m.displacement, "
             "m.aspiration, m.drive, m.power, m.picture_type, ") +
         (withEnergy ? "m.energy" : "''") + ", " + kPictureFileColumns[layout] +
         " FROM model m JOIN series s ON s.id = m.series_id ORDER BY m.id";
}

// A NULL column gives an empty string. The length comes from sqlite3_column_bytes, called after
// the text, as SQLite requires.
std::string columnText(sqlite3_stmt* statement, int column) {
  const auto* text = sqlite3_column_text(statement, column);
  return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(statement, column))
              : std::string();
}

// A catalogue file is read whole into a snapshot; the importer renames a new file into place, and
// a file written to while it is read is noticed by its identity (snapshot_keeper.h) and read
// again. So SQLite may skip the file locks and change checks it does before every query.
std::string immutableUri(const std::string& path) {
  // Every byte except letters, digits and / . - _ ~ is percent-encoded, so that ?, # or % in a
  // path cannot end its path part. For example, "a b?.db" becomes "file:a%20b%3F.db?immutable=1".
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
      uri += c;
    } else {
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 0xF];
    }
  }
  return uri + "?immutable=1";
}

}  // namespace

void CatalogueStore::Statement::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

CatalogueStore::CatalogueStore(std::string path) : path_(std::move(path)), db_(nullptr, sqlite3_close) {
  openSqliteFilesWithoutBlocking();
  try {
    // FileRefused becomes CatalogueError, so callers need to handle only the one error type.
    fileBytes_ = static_cast<std::uintmax_t>(OpenedFile(path_).status().st_size);
  } catch (const FileRefused& e) {
    throw CatalogueError(e.what());
  }
  sqlite3* db = nullptr;
  // One thread uses the connection, so SQLite's own per-connection mutex is not needed.
  const int opened = sqlite3_open_v2(immutableUri(path_).c_str(), &db,
                                     SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, nullptr);
  // The handle is taken before the result is checked, so it is closed even after a failed open,
  // and fail can still read SQLite's message from it.
  db_.reset(db);
  if (opened != SQLITE_OK) fail(path_);
  const Query version = prepare("PRAGMA user_version");
  // No row gives -1. Like the 0 of a SQLite file that never set a version, it is outside the
  // accepted range and is rejected.
  const int found = sqlite3_step(version.get()) == SQLITE_ROW ? sqlite3_column_int(version.get(), 0) : -1;
  if (found < kOldestSchemaVersion || found > kSchemaVersion)
    throw CatalogueError(path_ + ": not a catalogue of version " + std::to_string(kOldestSchemaVersion) +
                         " to " + std::to_string(kSchemaVersion) + " (found " + std::to_string(found) + ")");
  schemaVersion_ = found;
  // The temporary statement is finalized at the end of this expression, once its first step is
  // known.
  hasEnergy_ = sqlite3_step(prepare(kEnergyColumnQuery).get()) == SQLITE_ROW;
  brands_ = prepare(kBrandsQuery);
  series_ = prepare(kSeriesQuery);
  models_ = prepare(kModelsQuery);
}

CatalogueStore::~CatalogueStore() = default;

void CatalogueStore::fail(const std::string& what) const {
  // db_ is null only when SQLite could not allocate a handle at all.
  throw CatalogueError(what + ": " + (db_ ? sqlite3_errmsg(db_.get()) : "out of memory"));
}

CatalogueStore::Query CatalogueStore::prepare(const std::string& sql) const {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_.get(), sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
    fail("not a catalogue file");
  return Query(statement);
}

void CatalogueStore::run(sqlite3_stmt* statement, std::int64_t id,
                         const std::function<void(sqlite3_stmt* row)>& onRow) const {
  // The reset comes before binding, since a statement left mid-way by an earlier run cannot be
  // rebound.
  sqlite3_reset(statement);
  // The brand, every-model and picture queries have no ?1 parameter, so the id of 0 that their
  // callers pass is ignored.
  if (sqlite3_bind_parameter_count(statement) > 0) sqlite3_bind_int64(statement, 1, id);
  int step;
  while ((step = sqlite3_step(statement)) == SQLITE_ROW) onRow(statement);
  sqlite3_reset(statement);
  // Any step result other than SQLITE_DONE, such as a corrupt page, throws. Rows already passed to
  // onRow stay with the caller.
  if (step != SQLITE_DONE) fail("catalogue query failed");
}

std::vector<CatalogueEntry> CatalogueStore::entries(sqlite3_stmt* query, std::int64_t id) const {
  std::vector<CatalogueEntry> found;
  run(query, id, [&](sqlite3_stmt* row) {
    // All three list queries select id and then name, in that order.
    found.push_back({sqlite3_column_int64(row, 0), columnText(row, 1)});
  });
  return found;
}

std::vector<CatalogueEntry> CatalogueStore::brands() const { return entries(brands_.get(), 0); }

std::vector<CatalogueEntry> CatalogueStore::seriesOfBrand(std::int64_t brandId) const {
  return entries(series_.get(), brandId);
}

std::vector<CatalogueEntry> CatalogueStore::modelsOfSeries(std::int64_t seriesId) const {
  return entries(models_.get(), seriesId);
}

void CatalogueStore::forEachModel(const std::function<void(StoredModel&& model)>& onModel) const {
  const Query query = prepare(everyModelQuery(hasEnergy_, schemaVersion_ - kOldestSchemaVersion));
  run(query.get(), 0, [&](sqlite3_stmt* row) {
    StoredModel m;
    int column = 0;
    // Each read moves column forward by one, so moving any line below shifts every later field
    // onto the wrong column.
    const auto text = [&] { return columnText(row, column++); };
    const auto integer = [&] { return sqlite3_column_int64(row, column++); };
    m.id = integer();
    m.name = text();
    m.seriesName = text();
    m.price = text();
    m.level = text();
    m.body = text();
    m.doors = integer();
    m.seats = integer();
    m.length = integer();
    m.width = integer();
    m.height = integer();
    m.weight = integer();
    m.engine = text();
    m.transmission = text();
    m.fuelConsumption = text();
    m.displacement = text();
    m.aspiration = text();
    m.drive = text();
    m.power = integer();
    m.pictureFileType = text();
    m.energy = text();
    m.pictureFileId = integer();
    onModel(std::move(m));
  });
}

void CatalogueStore::forEachPictureFile(
    const std::function<void(std::int64_t fileId, std::string&& bytes)>& onFile) const {
  const Query query = prepare(kEveryPictureFileQueries[schemaVersion_ - kOldestSchemaVersion]);
  run(query.get(), 0, [&](sqlite3_stmt* row) {
    const auto* blob = static_cast<const char*>(sqlite3_column_blob(row, 1));
    // sqlite3_column_blob gives NULL for a zero-length or NULL value, and both become an empty
    // string.
    onFile(sqlite3_column_int64(row, 0),
           blob ? std::string(blob, sqlite3_column_bytes(row, 1)) : std::string());
  });
}

std::string pictureContentType(const std::string& fileType) {
  // The comparisons are exact, so "jpeg" or "JPG" gives empty.
  if (fileType == "jpg") return "image/jpeg";
  if (fileType == "png") return "image/png";
  if (fileType == "gif") return "image/gif";
  return {};
}

}  // namespace quorrin::service
