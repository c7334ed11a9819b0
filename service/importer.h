#pragma once
// Builds a catalogue file from a JSON source (layout in service/README.md) and the picture files
// it names. The whole source is checked before anything is written, and the output appears only
// when the import succeeds.
#include <cstddef>
#include <filesystem>

namespace quorrin::service {

struct ImportSummary {
  std::size_t brands = 0;
  std::size_t series = 0;
  std::size_t models = 0;
};

// Throws std::runtime_error naming the place in the source and what is wrong with it.
ImportSummary importCatalogue(const std::filesystem::path& source, const std::filesystem::path& pictureDir,
                              const std::filesystem::path& output);

}  // namespace quorrin::service
