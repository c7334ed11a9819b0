#include "service/catalogue_snapshot.h"

namespace quorrin::service {

namespace {

template <typename Value>
const Value* findIn(const std::unordered_map<std::int64_t, Value>& map, std::int64_t id) {
  const auto found = map.find(id);
  return found == map.end() ? nullptr : &found->second;
}

}  // namespace

std::shared_ptr<const CatalogueSnapshot> CatalogueSnapshot::load(const std::string& path,
                                                                 std::stop_token stop) {
  const CatalogueStore store(path);
  std::shared_ptr<CatalogueSnapshot> snapshot(new CatalogueSnapshot());
  for (const CatalogueEntry& brand : store.brands()) {
    const std::vector<CatalogueEntry> series = store.seriesOfBrand(brand.id);
    snapshot->seriesAnswers_.emplace(brand.id, listAnswer(series));
    for (const CatalogueEntry& oneSeries : series) {
      const std::vector<CatalogueEntry> models = store.modelsOfSeries(oneSeries.id);
      snapshot->modelsAnswers_.emplace(oneSeries.id, listAnswer(models));
      for (const CatalogueEntry& model : models) {
        if (stop.stop_requested()) throw LoadCancelled();
        if (const std::optional<ModelDetails> details = store.modelDetails(model.id))
          snapshot->details_.emplace(model.id, detailAnswerParts(*details));
        if (std::optional<Picture> picture = store.picture(model.id))
          snapshot->pictures_.emplace(model.id, std::move(*picture));
      }
    }
  }
  return snapshot;
}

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

const Picture* CatalogueSnapshot::picture(std::int64_t modelId) const { return findIn(pictures_, modelId); }

}  // namespace quorrin::service
