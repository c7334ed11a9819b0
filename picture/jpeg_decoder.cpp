// JPEG through libjpeg. libjpeg reports fatal errors by calling error_exit, which must not
// return; ours longjmps back into the C-style step that made the call. Those steps hold no
// C++ object, so the jump skips no destructor; the pixel buffer lives in the caller.
#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

#include "picture/decoders.h"
#include "picture/limits.h"

namespace quorrin {
namespace {

// A corrupt progressive file can hold endless scans, each redecoding the whole picture.
constexpr int kMaxJpegScans = 1000;
// libjpeg's own working memory (coefficient buffers of progressive files), beyond the pixels.
constexpr long kMaxJpegWorkingMemory = 512L * 1024 * 1024;
// Huffman coding spends at least one bit on every 8 x 8 block of every scan, so even a flat
// picture carries at most 512 pixels per byte; twice that leaves room for headers.
constexpr std::int64_t kMaxJpegPixelsPerByte = 1024;

struct JpegSession {
  jpeg_decompress_struct info;
  jpeg_error_mgr errors;
  jpeg_progress_mgr progress;
  std::jmp_buf failure;
  bool reachedEnd;      // the data ended early (the file, or a scan at a marker); libjpeg would
                        // go on with invented rows
  JDIMENSION rowsKept;  // rows holding decoded pixels
  bool cmyk;
};

JpegSession* sessionOf(j_common_ptr info) { return static_cast<JpegSession*>(info->client_data); }

void failJpeg(j_common_ptr info) { std::longjmp(sessionOf(info)->failure, 1); }

void noteJpegMessage(j_common_ptr info, int level) {
  const int code = info->err->msg_code;
  if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) sessionOf(info)->reachedEnd = true;
}

void limitJpegScans(j_common_ptr info) {
  if (info->is_decompressor && reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxJpegScans)
    failJpeg(info);
}

bool readJpegHeader(JpegSession* session, const std::uint8_t* data, std::size_t size) {
  if (setjmp(session->failure)) return false;
  jpeg_create_decompress(&session->info);  // keeps err and client_data
  session->info.progress = &session->progress;
  session->info.mem->max_memory_to_use = kMaxJpegWorkingMemory;
  jpeg_mem_src(&session->info, data, static_cast<unsigned long>(size));
  return jpeg_read_header(&session->info, TRUE) == JPEG_HEADER_OK;
}

// CMYK rows (Adobe files store them inverted) turned into BGRA in place.
void cmykRowToBgra(std::uint8_t* row, JDIMENSION width, bool inverted) {
  for (JDIMENSION i = 0; i < width; ++i, row += 4) {
    unsigned c = row[0], m = row[1], y = row[2], k = row[3];
    if (!inverted) {
      c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
    }
    row[0] = static_cast<std::uint8_t>(y * k / 255);
    row[1] = static_cast<std::uint8_t>(m * k / 255);
    row[2] = static_cast<std::uint8_t>(c * k / 255);
    row[3] = 0xFF;
  }
}

// Each row is decoded into a small buffer that stays in cache and appended to pixels, whose
// capacity is reserved; the picture is written once instead of cleared first.
bool decompressJpeg(JpegSession* session, std::uint32_t* row, std::vector<std::uint32_t>* pixels) {
  if (setjmp(session->failure)) return false;
  jpeg_decompress_struct* info = &session->info;
  session->cmyk = info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK;
  info->out_color_space = session->cmyk ? JCS_CMYK : JCS_EXT_BGRA;
  jpeg_start_decompress(info);
  // A progressive file is read whole by now; an early end there still leaves a coarser picture.
  session->reachedEnd = false;
  const bool inverted = info->saw_Adobe_marker;
  JSAMPROW rows[] = {reinterpret_cast<JSAMPROW>(row)};
  while (info->output_scanline < info->output_height) {
    jpeg_read_scanlines(info, rows, 1);
    if (session->reachedEnd) return false;
    if (session->cmyk) cmykRowToBgra(rows[0], info->output_width, inverted);
    pixels->insert(pixels->end(), row, row + info->output_width);
    session->rowsKept = info->output_scanline;
  }
  return true;
}

}  // namespace

Picture decodeJpeg(ByteSpan bytes) {
  JpegSession session{};
  session.info.err = jpeg_std_error(&session.errors);
  session.info.client_data = &session;
  session.errors.error_exit = failJpeg;
  session.errors.emit_message = noteJpegMessage;
  session.progress.progress_monitor = limitJpegScans;
  Picture picture;
  if (readJpegHeader(&session, bytes.data(), bytes.size()) &&
      pictureSizeAllowed(session.info.image_width, session.info.image_height) &&
      (session.info.arith_code ||
       carriedByBytes(std::int64_t{session.info.image_width} * session.info.image_height, bytes.size(),
                      kMaxJpegPixelsPerByte))) {
    PictureFrame frame =
        frameForRows(static_cast<int>(session.info.image_width), static_cast<int>(session.info.image_height));
    std::vector<std::uint32_t> row(session.info.image_width);
    decompressJpeg(&session, row.data(), &frame.pixels);
    if (session.rowsKept > 0) {
      padMissingRows(frame);
      picture.frames.push_back(std::move(frame));
    }
  }
  jpeg_destroy_decompress(&session.info);
  return picture;
}

}  // namespace quorrin
