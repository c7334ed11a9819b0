#pragma once
// What a catalogue file holds, read through the store as the snapshot reads it, to compare with.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "service/catalogue/answer_writer.h"
#include "service/catalogue/catalogue_store.h"

namespace quorrin::test {

// Every model of the file, by ID.
inline std::map<std::int64_t, service::StoredModel> storedModels(const service::CatalogueStore& store) {
  std::map<std::int64_t, service::StoredModel> models;
  store.forEachModel([&](service::StoredModel&& model) { models.emplace(model.id, std::move(model)); });
  return models;
}

inline std::optional<service::StoredModel> storedModel(const service::CatalogueStore& store,
                                                       std::int64_t modelId) {
  std::map<std::int64_t, service::StoredModel> models = storedModels(store);
  const auto found = models.find(modelId);
  if (found == models.end()) return std::nullopt;
  return std::move(found->second);
}

// The model's detail answer as the service sends it with that picture origin; {"result":{}} for
// no model.
inline std::string detailAnswer(const service::StoredModel* model, std::string_view pictureOrigin) {
  if (!model) return std::string(service::kNoModelAnswer);
  return service::detailAnswer(service::detailAnswerParts(*model), pictureOrigin);
}

}  // namespace quorrin::test
