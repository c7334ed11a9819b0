/*
 * Works out the format of a whole file with recognisePicture and passes a span over the same bytes
 * to the matching decoder; an unrecognised format gives an empty Picture.
 */
#include "picture/decoders.h"

namespace quorrin {

Picture decodePicture(const ByteArray& bytes) {
  const ByteSpan span(bytes.data(), bytes.size());
  switch (recognisePicture(bytes)) {
    case PictureFormat::jpeg:
      return decodeJpeg(span);
    case PictureFormat::png:
      return decodePng(span);
    case PictureFormat::gif:
      return decodeGif(span);
    case PictureFormat::bmp:
      return decodeBmp(span);
    case PictureFormat::icon:
      return decodeIcon(span);
    case PictureFormat::pcx:
      return decodePcx(span);
    case PictureFormat::none:
      break;
  }
  return {};
}

}  // namespace quorrin
