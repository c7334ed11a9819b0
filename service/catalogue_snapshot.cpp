/*
 * Builds an in-memory, read-only copy of a catalogue file and answers lookups from it without
 * touching the file again. load walks the store brand by brand, series by series and model by
 * model, keeping each list answer, each model's detail parts and each picture in maps keyed by ID.
 * It adds their sizes to a running total that is refused once it passes maxBytes. The lookups only
 * read those maps, falling back to the shared empty-list answer or nullptr for IDs they do not
 * hold.
 */
#include "service/catalogue_snapshot.h"

namespace quorrin::service {

namespace {

// The value stored under id, or nullptr when the map has none; each lookup below picks its own
// fallback from that.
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
  // Only a total above maxBytes throws; a total exactly equal to it is kept.
  const auto refuseBeyondBound = [&](std::uintmax_t bytes, const char* what) {
    if (bytes > maxBytes)
      throw CatalogueError(path + ": " + what + " " + std::to_string(bytes) + " bytes, more than the " +
                           std::to_string(maxBytes) + " bytes the service may hold (--max-catalogue)");
  };
  // The file's size first: a catalogue far beyond the bound is refused before any of it is read.
  refuseBeyondBound(store.fileBytes(), "the file holds");
  std::shared_ptr<CatalogueSnapshot> snapshot(new CatalogueSnapshot());
  // The bound is checked after every addition, so loading stops at the first answer or picture
  // that takes the total past maxBytes: with maxBytes 1000 and 900 held, a 200-byte picture
  // throws.
  const auto hold = [&](std::uintmax_t bytes) {
    snapshot->heldBytes_ += bytes;
    refuseBeyondBound(snapshot->heldBytes_, "its answers and pictures take at least");
  };
  for (const CatalogueEntry& brand : store.brands()) {
    const std::vector<CatalogueEntry> series = store.seriesOfBrand(brand.id);
    // A brand with no series still gets an entry here, built from the empty list.
    hold(snapshot->seriesAnswers_.emplace(brand.id, listAnswer(series)).first->second.size());
    for (const CatalogueEntry& oneSeries : series) {
      const std::vector<CatalogueEntry> models = store.modelsOfSeries(oneSeries.id);
      hold(snapshot->modelsAnswers_.emplace(oneSeries.id, listAnswer(models)).first->second.size());
      for (const CatalogueEntry& model : models) {
        // Checked once per model, the finest step of the walk, so a stop request ends even a long
        // load within one model's queries.
        if (stop.stop_requested()) throw LoadCancelled();
        // A model whose details query finds no row gets no detail answer; its picture is still
        // looked for below.
        if (const std::optional<ModelDetails> details = store.modelDetails(model.id)) {
          const DetailAnswerParts& parts =
              snapshot->details_.emplace(model.id, detailAnswerParts(*details)).first->second;
          hold(parts.beforeOrigin.size() + parts.afterOrigin.size());
        }
        const std::optional<std::int64_t> fileId = store.pictureFileId(model.id);
        if (!fileId) continue;
        // Models sharing one picture file share a single copy: its bytes are counted only the
        // first time the file ID is seen, and later models point at that copy.
        auto file = snapshot->pictureFiles_.find(*fileId);
        if (file == snapshot->pictureFiles_.end()) {
          std::optional<Picture> picture = store.picture(model.id);
          if (!picture) continue;
          hold(picture->bytes.size());
          file = snapshot->pictureFiles_.emplace(*fileId, std::move(*picture)).first;
        }
        // Pointers to unordered_map elements stay valid as the map grows, so these stay good for
        // the snapshot's whole life.
        snapshot->pictures_.emplace(model.id, &file->second);
      }
    }
  }
  return snapshot;
}

// An unknown brand gets the same answer as a brand with no series.
std::string_view CatalogueSnapshot::seriesAnswer(std::int64_t brandId) const {
  const std::string* answer = findIn(seriesAnswers_, brandId);
  return answer ? std::string_view(*answer) : kNoEntriesAnswer;
}

std::string_view CatalogueSnapshot::modelsAnswer(std::int64_t seriesId) const {
  const std::string* answer = findIn(modelsAnswers_, seriesId);
  return answer ? std::string_view(*answer) : kNoEntriesAnswer;
}

const DetailAnswerParts* CatalogueSnapshot::detailAnswer(std::int64_t modelId) const {
  return findIn(details_, modelId);
}

const Picture* CatalogueSnapshot::picture(std::int64_t modelId) const {
  const Picture* const* picture = findIn(pictures_, modelId);
  return picture ? *picture : nullptr;
}

}  // namespace quorrin::service
