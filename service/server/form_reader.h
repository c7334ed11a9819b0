#pragma once
// Reads the one ID field of a catalogue request's form body, e.g. "pinpaiId=33".
#include <cstdint>
#include <optional>
#include <string_view>

namespace quorrin::service {

enum class FormIdStatus { found, malformed };

struct FormId {
  FormIdStatus status = FormIdStatus::malformed;
  // A decimal integer that does not fit 64 bits can name no catalogue entry: it reads as -1.
  std::int64_t id = -1;
};

// The value of field in an application/x-www-form-urlencoded body, read as an optionally signed
// decimal integer. Malformed when the field is missing or its value is not such a number; other
// fields are ignored, and the first occurrence of field counts.
FormId readFormId(std::string_view body, std::string_view field);

}  // namespace quorrin::service
