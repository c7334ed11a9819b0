#pragma once
// Read access to a catalogue file built by the importer, over one read-only SQLite connection:
// the snapshot reads the whole file once on one thread, so nothing here is shared between threads.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace quorrin::service {

// A series or a model as the lists show it.
struct CatalogueEntry {
  std::int64_t id = 0;
  std::string name;
};

// One model as the catalogue file stores it: everything its detail answer tells. Texts are UTF-8.
struct StoredModel {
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
  std::string pictureFileType;     // "jpg", "png" or "gif"
  std::string energy;              // 汽油, 纯电动, ...; empty when the catalogue does not say
  std::int64_t pictureFileId = 0;  // StoredPicture::fileId of the model's picture
};

// A picture file as the service serves it.
struct StoredPicture {
  std::string fileType;  // "jpg", "png" or "gif"
  std::string contentType;
  std::string bytes;
  std::int64_t fileId = 0;  // the same for every model that shows the same picture file
};

// The largest catalogue the importer writes and the service holds, unless told otherwise.
inline constexpr std::uintmax_t kDefaultMaxCatalogueBytes = std::uintmax_t{2} << 30;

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
  // Every model whose series the file holds, by ID, in one query.
  void forEachModel(const std::function<void(StoredModel&& model)>& onModel) const;
  // Every picture file a model shows, each once, in one query: its StoredPicture::fileId and bytes.
  void forEachPictureFile(const std::function<void(std::int64_t fileId, std::string&& bytes)>& onFile) const;
  // The size of the file when it was opened.
  std::uintmax_t fileBytes() const { return fileBytes_; }

  // The layout the importer writes; the store also reads the ones since the oldest.
  static constexpr int kSchemaVersion = 2;
  static constexpr int kOldestSchemaVersion = 1;

 private:
  [[noreturn]] void fail(const std::string& what) const;
  struct Statement {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Query = std::unique_ptr<sqlite3_stmt, Statement>;
  Query prepare(const std::string& sql) const;
  // Runs statement, with id as its parameter when it has one, and calls onRow for every row.
  void run(sqlite3_stmt* statement, std::int64_t id,
           const std::function<void(sqlite3_stmt* row)>& onRow) const;
  std::vector<CatalogueEntry> entries(sqlite3_stmt* query, std::int64_t id) const;

  std::string path_;
  std::uintmax_t fileBytes_ = 0;
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> db_;
  int schemaVersion_ = kSchemaVersion;
  bool hasEnergy_ = false;  // the file's models have an energy column
  Query brands_, series_, models_;
};

// MIME type of a picture by its file type; empty when the type is not one the service serves.
std::string pictureContentType(const std::string& fileType);

}  // namespace quorrin::service
