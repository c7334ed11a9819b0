/*
 * Reads a catalogue file through SQLite, opened read-only through an immutable URI, with one
 * prepared statement per kind of query. Connections, each holding its own statements, live in a
 * pool guarded by poolMutex_: every public query borrows one through Borrowed for its length and
 * returns it, opening a new one only when the pool is empty. The constructor checks the schema
 * version and whether models have an energy column, then leaves its checked connection in the pool
 * for the first query.
 */
#include "service/catalogue_store.h"

#include <sqlite3.h>

#include <cctype>

namespace quorrin::service {

namespace {

// Brands come in ID order; series and models below in their stored position order.
constexpr const char* kBrandsQuery = "SELECT id, name FROM brand ORDER BY id";
constexpr const char* kSeriesQuery = "SELECT id, name FROM series WHERE brand_id = ?1 ORDER BY position";
constexpr const char* kModelsQuery = "SELECT id, name FROM model WHERE series_id = ?1 ORDER BY position";
// A catalogue imported before models had an energy type has no energy column: it reads as empty.
std::string detailsQuery(bool withEnergy) {
  // The column order here is the order modelDetails reads them in, so a column added or moved must
  // change both; without the energy column a literal '' reads as empty text.
  return std::string(
             "SELECT m.id, m.name, s.name, m.price, m.level, m.body, m.doors, m.seats, m.length, m.width, "
             "m.height, m.weight, m.engine, m.transmission, m.fuel_consumption, m.displacement, "
             "m.aspiration, "
             "m.drive, m.power, m.picture_type, ") +
         (withEnergy ? "m.energy" : "''") +
         " FROM model m JOIN series s ON s.id = m.series_id WHERE m.id = ?1";
}
// Yields a row exactly when the model table has a column named energy.
constexpr const char* kEnergyColumnQuery = "SELECT 1 FROM pragma_table_info('model') WHERE name = 'energy'";
constexpr const char* kPictureQuery = "SELECT picture_type, picture FROM model WHERE id = ?1";

// A NULL column gives an empty string; the length comes from sqlite3_column_bytes, so text holding
// a zero byte is kept whole.
std::string columnText(sqlite3_stmt* statement, int column) {
  const auto* text = sqlite3_column_text(statement, column);
  return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(statement, column))
              : std::string();
}

// A catalogue file is read whole into a snapshot; the importer renames a new file into place, and
// a file written to while it is read is noticed by its identity (snapshot_keeper.h) and read
// again. So SQLite may skip the file locks and change checks it does before every query.
std::string immutableUri(const std::string& path) {
  // Percent-encodes every byte but letters, digits and /.-_~, so that ?, # and % in a path cannot
  // end it or be read as URI syntax: /data/a b.sqlite becomes file:/data/a%20b.sqlite.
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

// Owns one database handle and the statements prepared on it; the destructor finalizes the
// statements before closing, and both calls accept the null left by a failed open or prepare.
struct CatalogueStore::Connection {
  sqlite3* db = nullptr;
  sqlite3_stmt* brands = nullptr;
  sqlite3_stmt* series = nullptr;
  sqlite3_stmt* models = nullptr;
  sqlite3_stmt* details = nullptr;
  sqlite3_stmt* picture = nullptr;

  ~Connection() {
    for (sqlite3_stmt* statement : {brands, series, models, details, picture}) sqlite3_finalize(statement);
    sqlite3_close(db);
  }

  [[noreturn]] void fail(const std::string& what) const {
    // After a failed open db stays null only when SQLite could not allocate a handle at all, which
    // is why that case reads as out of memory.
    throw CatalogueError(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
  }

  // SQLITE_PREPARE_PERSISTENT tells SQLite the statement is kept and reused; a failed prepare
  // means the file lacks the tables or columns the query names, hence the message.
  sqlite3_stmt* prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
      fail("not a catalogue file");
    return statement;
  }
};

// A connection taken from the pool for the length of one query; it goes back on destruction.
class CatalogueStore::Borrowed {
 public:
  // The lock covers only taking from the pool; a new connection is opened outside it, so other
  // threads are not held up while one opens.
  explicit Borrowed(const CatalogueStore& store) : store_(store) {
    {
      std::lock_guard lock(store_.poolMutex_);
      if (!store_.idle_.empty()) {
        connection_ = std::move(store_.idle_.back());
        store_.idle_.pop_back();
      }
    }
    if (!connection_) connection_ = store_.openConnection();
  }
  // Every borrowed connection goes back, so the pool ends up holding as many connections as the
  // most queries ever run at once.
  ~Borrowed() {
    std::lock_guard lock(store_.poolMutex_);
    store_.idle_.push_back(std::move(connection_));
  }
  Connection* operator->() const { return connection_.get(); }
  Connection* get() const { return connection_.get(); }

  // Runs statement with its one ID parameter, if it has one; calls onRow for every row.
  template <typename OnRow>
  void run(sqlite3_stmt* statement, std::int64_t id, OnRow onRow) const {
    // Resetting first clears whatever a previous run left; the reset after the loop ends the
    // statement's read before the connection goes back to the pool.
    sqlite3_reset(statement);
    // Statements without a parameter, such as the brands query, leave id unused.
    if (sqlite3_bind_parameter_count(statement) > 0) sqlite3_bind_int64(statement, 1, id);
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) onRow(statement);
    sqlite3_reset(statement);
    // Any step result other than a row or done, such as a corrupt page, is thrown with SQLite's
    // message.
    if (step != SQLITE_DONE) connection_->fail("catalogue query failed");
  }

 private:
  const CatalogueStore& store_;
  std::unique_ptr<Connection> connection_;
};

CatalogueStore::CatalogueStore(std::string path) : path_(std::move(path)) {
  auto connection = openConnection();
  sqlite3_stmt* version = connection->prepare("PRAGMA user_version");
  // -1 marks a file whose version could not be read at all, so the message then says found -1.
  const int found = sqlite3_step(version) == SQLITE_ROW ? sqlite3_column_int(version, 0) : -1;
  sqlite3_finalize(version);
  if (found != kSchemaVersion)
    throw CatalogueError(path_ + ": not a catalogue of version " + std::to_string(kSchemaVersion) +
                         " (found " + std::to_string(found) + ")");
  sqlite3_stmt* energy = connection->prepare(kEnergyColumnQuery);
  hasEnergy_ = sqlite3_step(energy) == SQLITE_ROW;
  sqlite3_finalize(energy);
  // openConnection ran while hasEnergy_ was still false, so this first connection's details
  // statement reads energy as ''; it is prepared again now that the column is known.
  sqlite3_finalize(connection->details);
  connection->details = connection->prepare(detailsQuery(hasEnergy_).c_str());
  idle_.push_back(std::move(connection));
}

CatalogueStore::~CatalogueStore() = default;

// Connections opened after the constructor see hasEnergy_ already set, so their details statement
// is right from the start.
std::unique_ptr<CatalogueStore::Connection> CatalogueStore::openConnection() const {
  auto connection = std::make_unique<Connection>();
  // Each connection serves one thread at a time, so SQLite's own per-connection mutex is not needed.
  if (sqlite3_open_v2(immutableUri(path_).c_str(), &connection->db,
                      SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, nullptr) != SQLITE_OK)
    connection->fail(path_);
  connection->brands = connection->prepare(kBrandsQuery);
  connection->series = connection->prepare(kSeriesQuery);
  connection->models = connection->prepare(kModelsQuery);
  connection->details = connection->prepare(detailsQuery(hasEnergy_).c_str());
  connection->picture = connection->prepare(kPictureQuery);
  return connection;
}

// query is a pointer to a Connection member, so one function serves brands, series and models
// using the statement of whichever connection was borrowed; column 0 is the ID and column 1 the
// name.
std::vector<CatalogueEntry> CatalogueStore::entries(sqlite3_stmt* Connection::*query, std::int64_t id) const {
  Borrowed connection(*this);
  std::vector<CatalogueEntry> found;
  connection.run(connection.get()->*query, id, [&](sqlite3_stmt* row) {
    found.push_back({sqlite3_column_int64(row, 0), columnText(row, 1)});
  });
  return found;
}

// 0 is never bound: the brands query has no parameter.
std::vector<CatalogueEntry> CatalogueStore::brands() const { return entries(&Connection::brands, 0); }

std::vector<CatalogueEntry> CatalogueStore::seriesOfBrand(std::int64_t brandId) const {
  return entries(&Connection::series, brandId);
}

std::vector<CatalogueEntry> CatalogueStore::modelsOfSeries(std::int64_t seriesId) const {
  return entries(&Connection::models, seriesId);
}

std::optional<ModelDetails> CatalogueStore::modelDetails(std::int64_t modelId) const {
  Borrowed connection(*this);
  std::optional<ModelDetails> details;
  // A missing model leaves details empty; each row found replaces the one before it.
  connection.run(connection->details, modelId, [&](sqlite3_stmt* row) {
    ModelDetails& d = details.emplace();
    int column = 0;
    // Each lambda reads the next column and moves on, so the reads below must stay in the query's
    // column order.
    const auto text = [&] { return columnText(row, column++); };
    const auto integer = [&] { return sqlite3_column_int64(row, column++); };
    d.id = integer();
    d.name = text();
    d.seriesName = text();
    d.price = text();
    d.level = text();
    d.body = text();
    d.doors = integer();
    d.seats = integer();
    d.length = integer();
    d.width = integer();
    d.height = integer();
    d.weight = integer();
    d.engine = text();
    d.transmission = text();
    d.fuelConsumption = text();
    d.displacement = text();
    d.aspiration = text();
    d.drive = text();
    d.power = integer();
    d.pictureFileType = text();
    d.energy = text();
  });
  return details;
}

std::optional<Picture> CatalogueStore::picture(std::int64_t modelId) const {
  Borrowed connection(*this);
  std::optional<Picture> picture;
  // A NULL picture column still yields a Picture, with empty bytes; only a model with no row
  // yields none.
  connection.run(connection->picture, modelId, [&](sqlite3_stmt* row) {
    const auto* blob = static_cast<const char*>(sqlite3_column_blob(row, 1));
    const std::string fileType = columnText(row, 0);
    // An unknown file type gives an empty content type here rather than a refusal.
    picture = Picture{fileType, pictureContentType(fileType),
                      blob ? std::string(blob, sqlite3_column_bytes(row, 1)) : std::string()};
  });
  return picture;
}

// The match is exact and case-sensitive: "JPG" or "jpeg" give empty.
std::string pictureContentType(const std::string& fileType) {
  if (fileType == "jpg") return "image/jpeg";
  if (fileType == "png") return "image/png";
  if (fileType == "gif") return "image/gif";
  return {};
}

}  // namespace quorrin::service
