#pragma once
// Builds a catalogue file from a JSON source (layout in service/README.md) and the picture files
// it names. The source is read one model at a time and written as it is read, in one transaction
// into a file of the run's own; the output appears only when the whole source has passed.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "service/catalogue/catalogue_store.h"

namespace quorrin::service {

struct ImportSummary {
  std::size_t brands = 0;
  std::size_t series = 0;
  std::size_t models = 0;
  // The brands the program's brand list does not hold, in the source's order: imported all the
  // same (a newer program may hold them), but this program never offers their models.
  std::vector<std::int64_t> brandsNotInProgram;
};

// Throws std::runtime_error naming the place in the source and what is wrong with it, also when the
// catalogue would hold more than maxCatalogueBytes.
ImportSummary importCatalogue(const std::filesystem::path& source, const std::filesystem::path& pictureDir,
                              const std::filesystem::path& output,
                              std::uintmax_t maxCatalogueBytes = kDefaultMaxCatalogueBytes);

}  // namespace quorrin::service
