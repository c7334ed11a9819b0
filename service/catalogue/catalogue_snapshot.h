#pragma once
// One catalogue held in memory with every answer ready to send, built once from a catalogue file
// and never changed afterwards, so that any number of threads read it without locks and every
// answer comes whole from one catalogue.
#include <cstdint>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>
#include <unordered_map>

#include "service/catalogue/answer_writer.h"
#include "service/catalogue/catalogue_store.h"

namespace quorrin::service {

class LoadCancelled : public std::runtime_error {
 public:
  LoadCancelled() : std::runtime_error("loading cancelled") {}
};

class CatalogueSnapshot {
 public:
  // Reads the whole catalogue file. Throws CatalogueError when it cannot be read or would take more
  // than maxBytes of answers and pictures, and LoadCancelled when stop is requested first.
  static std::shared_ptr<const CatalogueSnapshot> load(const std::string& path, std::stop_token stop = {},
                                                       std::uintmax_t maxBytes = kDefaultMaxCatalogueBytes);

  // The escaped list answers; the empty list for an unknown ID.
  std::string_view seriesAnswer(std::int64_t brandId) const;
  std::string_view modelsAnswer(std::int64_t seriesId) const;
  // The model's detail answer around its picture origin, or nullptr for an unknown model.
  const DetailAnswerParts* detailAnswer(std::int64_t modelId) const;
  const StoredPicture* picture(std::int64_t modelId) const;

  std::size_t modelCount() const { return details_.size(); }
  // The bytes of every answer and picture held, each picture file once.
  std::uintmax_t heldBytes() const { return heldBytes_; }

 private:
  CatalogueSnapshot() = default;

  std::unordered_map<std::int64_t, std::string> seriesAnswers_;
  std::unordered_map<std::int64_t, std::string> modelsAnswers_;
  std::unordered_map<std::int64_t, DetailAnswerParts> details_;
  // By model, into pictureFiles_, which holds each picture file once.
  std::unordered_map<std::int64_t, const StoredPicture*> pictures_;
  std::unordered_map<std::int64_t, StoredPicture> pictureFiles_;
  std::uintmax_t heldBytes_ = 0;
};

}  // namespace quorrin::service
