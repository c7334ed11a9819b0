// PNG through libpng, expanded by libpng itself to 8-bit BGRA rows written straight into the
// frame. libpng reports errors by longjmp to png_jmpbuf; the steps that set it are C-style and
// hold no C++ object, and the pixel buffer lives in the caller.
#include <csetjmp>
#include <cstring>
#include <vector>

#include <png.h>

#include "picture/decoders.h"
#include "picture/limits.h"

namespace quorrin {
namespace {

// Largest ancillary chunk (text, profiles) libpng may decompress.
constexpr png_alloc_size_t kMaxPngChunkBytes = 8 * 1024 * 1024;
// Image data is read in pieces. When the file ends early, the rows whose data came in whole
// pieces are kept, so a file that does not end with its IEND chunk is read in small pieces; a
// whole one in large pieces, which is faster.
constexpr std::size_t kWholePngPieceBytes = 8192;
constexpr std::size_t kTruncatedPngPieceBytes = 1024;
// Deflate writes at most 258 bytes for a 2-bit code: no stream expands more than about 1032 : 1.
constexpr std::int64_t kMaxPngRawBytesPerByte = 1032;

bool endsWithIend(const std::uint8_t* data, std::size_t size) {
  static constexpr std::uint8_t kIend[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
  return size >= sizeof kIend && std::memcmp(data + size - sizeof kIend, kIend, sizeof kIend) == 0;
}

struct PngSession {
  png_structp png;
  png_infop info;
  const std::uint8_t* data;
  std::size_t size;
  std::size_t position;
  png_uint_32 width;
  png_uint_32 height;
  int passes;
  png_uint_32 rowsKept;
};

void readPngBytes(png_structp png, png_bytep out, std::size_t count) {
  PngSession* session = static_cast<PngSession*>(png_get_io_ptr(png));
  if (count > session->size - session->position) png_error(png, "truncated");
  std::memcpy(out, session->data + session->position, count);
  session->position += count;
}

void failPng(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void ignorePngWarning(png_structp, png_const_charp) {}

bool readPngHeader(PngSession* session) {
  png_structp png = session->png;
  png_infop info = session->info;
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, session, readPngBytes);
  png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
  png_set_chunk_malloc_max(png, kMaxPngChunkBytes);
  // The chunk CRCs already guard the compressed data; zlib's own checksum over the decoded rows
  // would cost a seventh of the decoding.
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_set_compression_buffer_size(
      png, endsWithIend(session->data, session->size) ? kWholePngPieceBytes : kTruncatedPngPieceBytes);
  png_read_info(png, info);
  session->width = png_get_image_width(png, info);
  session->height = png_get_image_height(png, info);
  if (!pictureSizeAllowed(session->width, session->height)) return false;
  // The filtered rows as stored, one filter byte each; interlacing only adds to them.
  const std::int64_t rawBytes =
      std::int64_t{session->height} * (static_cast<std::int64_t>(png_get_rowbytes(png, info)) + 1);
  if (!carriedByBytes(rawBytes, session->size, kMaxPngRawBytesPerByte)) return false;
  const int colourType = png_get_color_type(png, info);
  png_set_expand(png);
  png_set_strip_16(png);
  if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if (!(colourType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_bgr(png);
  session->passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  return png_get_rowbytes(png, info) == static_cast<std::size_t>(session->width) * 4;
}

// Interlaced: every pass combines its pixels into the whole picture.
bool readPngPasses(PngSession* session, std::uint32_t* pixels) {
  png_structp png = session->png;
  if (setjmp(png_jmpbuf(png))) return false;
  for (int pass = 0; pass < session->passes; ++pass) {
    for (png_uint_32 y = 0; y < session->height; ++y) {
      png_read_row(png, reinterpret_cast<png_bytep>(pixels + static_cast<std::size_t>(y) * session->width),
                   nullptr);
      // Once the first pass is through, every row holds decoded pixels.
      session->rowsKept = pass == 0 ? y + 1 : session->height;
    }
  }
  return true;
}

// Not interlaced: each row is decoded into a small buffer that stays in cache and appended to
// pixels, whose capacity is reserved; the picture is written once instead of cleared first.
bool readPngRows(PngSession* session, std::uint32_t* row, std::vector<std::uint32_t>* pixels) {
  png_structp png = session->png;
  if (setjmp(png_jmpbuf(png))) return false;
  for (png_uint_32 y = 0; y < session->height; ++y) {
    png_read_row(png, reinterpret_cast<png_bytep>(row), nullptr);
    pixels->insert(pixels->end(), row, row + session->width);
    session->rowsKept = y + 1;
  }
  return true;
}

}  // namespace

Picture decodePng(ByteSpan bytes) {
  PngSession session{};
  session.data = bytes.data();
  session.size = bytes.size();
  session.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failPng, ignorePngWarning);
  if (!session.png) return {};
  session.info = png_create_info_struct(session.png);
  Picture picture;
  if (session.info && readPngHeader(&session)) {
    const int width = static_cast<int>(session.width), height = static_cast<int>(session.height);
    PictureFrame frame;
    if (session.passes > 1) {
      frame = blankFrame(width, height);
      readPngPasses(&session, frame.pixels.data());
    } else {
      frame = frameForRows(width, height);
      std::vector<std::uint32_t> row(session.width);
      readPngRows(&session, row.data(), &frame.pixels);
      padMissingRows(frame);
    }
    if (session.rowsKept > 0) picture.frames.push_back(std::move(frame));
  }
  png_destroy_read_struct(&session.png, session.info ? &session.info : nullptr, nullptr);
  return picture;
}

}  // namespace quorrin
