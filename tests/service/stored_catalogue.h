#pragma once
// What a catalogue file holds, read through the store as the snapshot reads it, to compare with.
#include <cstdint>
#include <map>
#include <optional>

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

}  // namespace quorrin::test
