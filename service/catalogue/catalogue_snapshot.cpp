/*
 * Builds one snapshot by reading a catalogue through a single CatalogueStore in a fixed order:
 * list answers per brand and per series, then every model's detail parts, then every picture file,
 * and last the link from each model to its file. Each stored piece is added to heldBytes_ at once,
 * so loading throws as soon as the running total passes maxBytes, or when stop is requested
 * between series, models or files. After load returns, the lookups only read the maps.
 */
#include "service/catalogue/catalogue_snapshot.h"

namespace quorrin::service {

namespace {

// Gives a pointer into the map or nullptr, so each lookup chooses its own fallback for an unknown
// ID.
template <typename Value>
const Value* findIn(const std::unordered_map<std::int64_t, Value>& map, std::int64_t id) {
  const auto found = map.find(id);
  return found == map.end() ? nullptr : &found->second;
}

}  // namespace

std::shared_ptr<const CatalogueSnapshot> CatalogueSnapshot::load(const std::string& path,
                                                                 std::stop_token stop,
                                                                 std::uintmax_t maxBytes) {
  const CatalogueStore store(path);
  // Used for two checks: the file's size before anything is read, and the running total of held
  // bytes.
  const auto refuseBeyondBound = [&](std::uintmax_t bytes, const char* what) {
    if (bytes > maxBytes)
      throw CatalogueError(path + ": " + what + " " + std::to_string(bytes) + " bytes, more than the " +
                           std::to_string(maxBytes) + " bytes the service may hold (--max-catalogue)");
  };
  // The file's size first: a catalogue far beyond the bound is refused before any of it is read.
  refuseBeyondBound(store.fileBytes(), "the file holds");
  std::shared_ptr<CatalogueSnapshot> snapshot(new CatalogueSnapshot());
  // The check follows each addition, so with maxBytes 100 and pieces of 60 and 50 bytes, the
  // second piece fails the load at a total of 110. Only string sizes are counted, not map
  // overhead.
  const auto hold = [&](std::uintmax_t bytes) {
    snapshot->heldBytes_ += bytes;
    refuseBeyondBound(snapshot->heldBytes_, "its answers and pictures take at least");
  };
  const auto stopWhenAsked = [&] {
    if (stop.stop_requested()) throw LoadCancelled();
  };
  for (const CatalogueEntry& brand : store.brands()) {
    const std::vector<CatalogueEntry> series = store.seriesOfBrand(brand.id);
    hold(snapshot->seriesAnswers_.emplace(brand.id, listAnswer(series)).first->second.size());
    for (const CatalogueEntry& oneSeries : series) {
      // Checked once per series, so a brand without series is read without a check.
      stopWhenAsked();
      const std::vector<CatalogueEntry> models = store.modelsOfSeries(oneSeries.id);
      hold(snapshot->modelsAnswers_.emplace(oneSeries.id, listAnswer(models)).first->second.size());
    }
  }
  // Which picture file each model shows, in model order, so that a file shown by several models
  // takes the file type of the first of them.
  struct ShownPicture {
    std::int64_t modelId;
    std::int64_t fileId;
    std::string fileType;
  };
  std::vector<ShownPicture> shown;
  store.forEachModel([&](StoredModel&& model) {
    stopWhenAsked();
    const DetailAnswerParts& parts =
        snapshot->details_.emplace(model.id, detailAnswerParts(model)).first->second;
    hold(parts.beforeOrigin.size() + parts.afterOrigin.size());
    shown.push_back({model.id, model.pictureFileId, std::move(model.pictureFileType)});
  });
  store.forEachPictureFile([&](std::int64_t fileId, std::string&& bytes) {
    stopWhenAsked();
    hold(bytes.size());
    snapshot->pictureFiles_.emplace(fileId, StoredPicture{{}, {}, std::move(bytes), fileId});
  });
  // The pointers taken here stay valid: unordered_map never moves its elements on rehash, and no
  // file is added after this loop.
  for (ShownPicture& model : shown) {
    const auto file = snapshot->pictureFiles_.find(model.fileId);
    // A model whose file was not returned gets no entry, so picture() gives nullptr for it.
    if (file == snapshot->pictureFiles_.end()) continue;
    // Models 3 (png) and 7 (jpg) sharing file 5 make the file png with image/png, since model 3
    // comes first. Both models still point to it.
    if (file->second.fileType.empty()) {
      file->second.contentType = pictureContentType(model.fileType);
      file->second.fileType = std::move(model.fileType);
    }
    snapshot->pictures_.emplace(model.modelId, &file->second);
  }
  return snapshot;
}

std::string_view CatalogueSnapshot::seriesAnswer(std::int64_t brandId) const {
  const std::string* answer = findIn(seriesAnswers_, brandId);
  // The view points into the map, so it stays valid as long as the snapshot does.
  return answer ? std::string_view(*answer) : kNoEntriesAnswer;
}

std::string_view CatalogueSnapshot::modelsAnswer(std::int64_t seriesId) const {
  const std::string* answer = findIn(modelsAnswers_, seriesId);
  return answer ? std::string_view(*answer) : kNoEntriesAnswer;
}

const DetailAnswerParts* CatalogueSnapshot::detailAnswer(std::int64_t modelId) const {
  return findIn(details_, modelId);
}

const StoredPicture* CatalogueSnapshot::picture(std::int64_t modelId) const {
  const StoredPicture* const* picture = findIn(pictures_, modelId);
  return picture ? *picture : nullptr;
}

}  // namespace quorrin::service
