#pragma once
// Read access to a catalogue file built by the importer. Safe to use from many threads at once:
// each query borrows a read-only SQLite connection with its prepared statements from a small
// pool, so worker threads never share a statement.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3_stmt;

namespace quorrin::service {

// A series or a model as the lists show it.
struct CatalogueEntry {
  std::int64_t id = 0;
  std::string name;
};

// Everything the detail answer tells about one model. Texts are UTF-8.
struct ModelDetails {
  std::int64_t id = 0;
  std::string name;
  std::string seriesName;
  std::string price;  // in 万元, as written in the catalogue source, e.g. "38.98"
  std::string level;
  std::string body;
  std::int64_t doors = 0;
  std::int64_t seats = 0;
  std::int64_t length = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::int64_t weight = 0;
  std::string engine;
  std::string transmission;
  std::string fuelConsumption;
  std::string displacement;
  std::string aspiration;
  std::string drive;
  std::int64_t power = 0;
  std::string pictureFileType;  // "jpg", "png" or "gif"
  std::string energy;           // 汽油, 纯电动, ...; empty when the catalogue does not say
};

struct Picture {
  std::string fileType;  // "jpg", "png" or "gif"
  std::string contentType;
  std::string bytes;
};

// A catalogue file that cannot be opened or read, with SQLite's own words.
class CatalogueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CatalogueStore {
 public:
  // Opens the file read-only and checks that it is a catalogue of the layout this build writes.
  explicit CatalogueStore(std::string path);
  ~CatalogueStore();
  CatalogueStore(const CatalogueStore&) = delete;
  CatalogueStore& operator=(const CatalogueStore&) = delete;

  // Every brand, by ID.
  std::vector<CatalogueEntry> brands() const;
  // In catalogue order; empty for an unknown ID.
  std::vector<CatalogueEntry> seriesOfBrand(std::int64_t brandId) const;
  std::vector<CatalogueEntry> modelsOfSeries(std::int64_t seriesId) const;
  std::optional<ModelDetails> modelDetails(std::int64_t modelId) const;
  std::optional<Picture> picture(std::int64_t modelId) const;

  static constexpr int kSchemaVersion = 1;

 private:
  struct Connection;
  class Borrowed;
  std::unique_ptr<Connection> openConnection() const;
  std::vector<CatalogueEntry> entries(sqlite3_stmt* Connection::*query, std::int64_t id) const;

  std::string path_;
  mutable std::mutex poolMutex_;
  mutable std::vector<std::unique_ptr<Connection>> idle_;
  bool hasEnergy_ = false;  // the file's models have an energy column
};

// MIME type of a picture by its file type; empty when the type is not one the service serves.
std::string pictureContentType(const std::string& fileType);

}  // namespace quorrin::service
