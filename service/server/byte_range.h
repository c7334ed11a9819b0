#pragma once
// The one byte range a picture request may ask for. Several ranges in one Range header are not
// served as a multipart answer: such a request gets the whole picture, so that an answer is never
// larger than the picture itself.
#include <cstddef>
#include <string_view>

namespace quorrin::service {

struct ByteRange {
  enum class Kind {
    whole,          // no Range header, more than one range, or one the service does not read
    part,           // first to last, both included
    unsatisfiable,  // a single range that starts beyond the end
  };
  Kind kind = Kind::whole;
  std::size_t first = 0;
  std::size_t last = 0;
};

// The range of rangeHeader ("bytes=F-L", "bytes=F-" or "bytes=-N") within length bytes.
ByteRange requestedRange(std::string_view rangeHeader, std::size_t length);

}  // namespace quorrin::service
