#include "shell/picture/decoders.h"

namespace quorrin {

Picture decodePicture(const ByteArray& bytes) {
  const ByteSpan span(bytes.data(), bytes.size());
  switch (recognisePicture(bytes)) {
    case PictureFormat::jpeg: return decodeJpeg(span);
    case PictureFormat::png: return decodePng(span);
    default: break;
  }
  return {};
}

}  // namespace quorrin
