/*
 * Encodes in-memory pictures as JPEG, PNG or GIF bytes through libjpeg, libpng and giflib,
 * returning a WrittenPicture that holds either bytes or an error message. saveFile puts bytes on
 * disk. Each public writer first checks that the sample count fits the declared size, then sets up
 * library state with error hooks and hands the encoding to a helper. compressJpeg and compressPng
 * each hold the setjmp that their library's error handler jumps back to, and putGif stops at the
 * first step giflib refuses. Output is built in memory, and library state is released after
 * success and failure alike.
 */
#include "service/tools/picture_writers.h"

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace quorrin::service::tools {

namespace {

// libjpeg's errors and libpng's both leave through longjmp back into the writer, which then returns
// the message; neither library is left to print it and end the process.
struct JpegErrors {
  // manager must stay the first member: libjpeg holds only a pointer to it, and jpegFailed casts
  // that pointer back to the whole struct.
  jpeg_error_mgr manager{};
  std::jmp_buf back{};
  char message[JMSG_LENGTH_MAX] = {};
};

// Installed as error_exit. It formats libjpeg's message into the struct, then jumps back into
// compressJpeg, so libjpeg's default exit never runs.
[[noreturn]] void jpegFailed(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  (*info->err->format_message)(info, errors->message);
  std::longjmp(errors->back, 1);
}

// Warnings and trace messages are dropped; only fatal errors reach the result.
void jpegWarningIgnored(j_common_ptr, int) {}

// Only plain data lives across setjmp here, so that longjmp skips no destructor.
bool compressJpeg(jpeg_compress_struct& info, const JpegPicture& picture, int components,
                  unsigned char** buffer, unsigned long* size) {
  auto& errors = *reinterpret_cast<JpegErrors*>(info.err);
  // setjmp returns nonzero only when jpegFailed jumps back. The jmp_buf is valid only while this
  // function runs, so every libjpeg call that can fail is made in here.
  if (setjmp(errors.back)) return false;
  jpeg_create_compress(&info);
  // The memory destination allocates the output buffer and updates buffer and size as it goes;
  // writeJpeg copies it out and frees it.
  jpeg_mem_dest(&info, buffer, size);
  info.image_width = static_cast<JDIMENSION>(picture.width);
  info.image_height = static_cast<JDIMENSION>(picture.height);
  info.input_components = components;
  info.in_color_space = picture.colours == JpegPicture::Colours::gray   ? JCS_GRAYSCALE
                        : picture.colours == JpegPicture::Colours::cmyk ? JCS_CMYK
                                                                        : JCS_RGB;
  jpeg_set_defaults(&info);
  // Passing TRUE limits quantisation values to baseline JPEG's 8-bit range.
  jpeg_set_quality(&info, picture.quality, TRUE);
  if (picture.progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  // Rows are packed width * components bytes apart. The const_cast is needed because libjpeg's row
  // type is non-const.
  const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * components;
  while (info.next_scanline < info.image_height) {
    JSAMPROW rows[] = {const_cast<JSAMPLE*>(picture.samples.data() + info.next_scanline * rowBytes)};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  return true;
}

// libpng names what is wrong in its warnings and then fails with a general message ("Invalid IHDR
// data"): the failure keeps both.
struct PngErrors {
  std::string message;
  std::string warnings;
};

// Installed as libpng's error function. It keeps the message and jumps back to compressPng's
// setjmp.
[[noreturn]] void pngFailed(png_structp png, png_const_charp message) {
  auto* errors = static_cast<PngErrors*>(png_get_error_ptr(png));
  errors->message = message;
  png_longjmp(png, 1);
}

void pngWarned(png_structp png, png_const_charp message) {
  auto* errors = static_cast<PngErrors*>(png_get_error_ptr(png));
  // Warnings are kept, separated by "; ", so a later failure can show them.
  errors->warnings += (errors->warnings.empty() ? "" : "; ") + std::string(message);
}

// Receives every chunk libpng emits, in order, appended to the vector given to png_set_write_fn.
void appendPngBytes(png_structp png, png_bytep data, std::size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Output is a vector in memory, so there is nothing to flush.
void flushNothing(png_structp) {}

bool compressPng(png_structp png, png_infop info, const PngPicture& picture, const png_color* palette,
                 int paletteSize, png_bytep* rows) {
  // A libpng error raised anywhere below returns here as false, with the message left in
  // PngErrors.
  if (setjmp(png_jmpbuf(png))) return false;
  const int colourType = picture.colours == PngPicture::Colours::gray      ? PNG_COLOR_TYPE_GRAY
                         : picture.colours == PngPicture::Colours::rgba    ? PNG_COLOR_TYPE_RGBA
                         : picture.colours == PngPicture::Colours::palette ? PNG_COLOR_TYPE_PALETTE
                                                                           : PNG_COLOR_TYPE_RGB;
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height),
               picture.bitDepth, colourType, picture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // A palette image needs a PLTE chunk. paletteAlpha, when present, becomes a tRNS chunk with
  // alpha for the first palette entries.
  if (picture.colours == PngPicture::Colours::palette) {
    png_set_PLTE(png, info, palette, paletteSize);
    if (!picture.paletteAlpha.empty())
      png_set_tRNS(png, info, picture.paletteAlpha.data(), static_cast<int>(picture.paletteAlpha.size()),
                   nullptr);
  }
  png_write_info(png, info);
  // With interlacing on, png_write_image makes the Adam7 passes over the same row pointers.
  if (picture.interlaced) png_set_interlace_handling(png);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

// Samples per pixel: gray and palette both use one. writePng doubles the count for 16-bit depth.
std::size_t samplesOf(PngPicture::Colours colours) {
  switch (colours) {
    case PngPicture::Colours::rgb:
      return 3;
    case PngPicture::Colours::rgba:
      return 4;
    default:
      return 1;
  }
}

// Reports the whole length as written, since appending to a vector cannot come up short.
int appendGifBytes(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

GifColorType gifColour(std::uint32_t rgb) {
  return {static_cast<GifByteType>(rgb >> 16), static_cast<GifByteType>(rgb >> 8),
          static_cast<GifByteType>(rgb)};
}

// Writes the whole animation; false at the first step giflib refuses.
bool putGif(GifFileType* gif, const GifAnimation& animation, ColorMapObject* map) {
  // Colour resolution 8 and background index 0. This global map is the only colour table, because
  // frames pass nullptr for their own.
  if (EGifPutScreenDesc(gif, animation.screenWidth, animation.screenHeight, 8, 0, map) == GIF_ERROR)
    return false;
  // A negative loopCount leaves out the loop extension. Otherwise the NETSCAPE2.0 application
  // block carries 1 and then the count, low byte first. Example: 300 gives bytes 1, 44, 1.
  if (animation.loopCount >= 0) {
    static const GifByteType kLoop[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    const GifByteType count[] = {1, static_cast<GifByteType>(animation.loopCount),
                                 static_cast<GifByteType>(animation.loopCount >> 8)};
    if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif, sizeof kLoop, kLoop) == GIF_ERROR ||
        EGifPutExtensionBlock(gif, sizeof count, count) == GIF_ERROR ||
        EGifPutExtensionTrailer(gif) == GIF_ERROR)
      return false;
  }
  // GIF interlace stores rows 0, 8, 16… first, then 4, 12…, then 2, 6…, then the odd rows. The
  // indices stay in natural order and are read in this sequence.
  static constexpr int kInterlacedStart[] = {0, 4, 2, 1}, kInterlacedStep[] = {8, 8, 4, 2};
  for (const GifFrame& frame : animation.frames) {
    // This failure comes with no giflib error code, which is the case writeGif's fallback message
    // covers.
    if (frame.indices.size() != static_cast<std::size_t>(frame.width) * frame.height) return false;
    // Graphic control block: disposal method in bits 2 to 4, transparency flag in bit 0, delay in
    // centiseconds low byte first, then the transparent index. Example: disposal 2, index 5, delay
    // 8 give 9, 8, 0, 5.
    const GifByteType control[] = {
        static_cast<GifByteType>(frame.disposal << 2 | (frame.transparentIndex >= 0 ? 1 : 0)),
        static_cast<GifByteType>(frame.delayCentiseconds),
        static_cast<GifByteType>(frame.delayCentiseconds >> 8),
        static_cast<GifByteType>(frame.transparentIndex >= 0 ? frame.transparentIndex : 0)};
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof control, control) == GIF_ERROR ||
        EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, frame.interlaced, nullptr) ==
            GIF_ERROR)
      return false;
    // A row is copied into line because EGifPutLine takes a non-const pointer.
    std::vector<GifPixelType> line(static_cast<std::size_t>(frame.width));
    for (int pass = 0; pass < (frame.interlaced ? 4 : 1); ++pass)
      for (int y = frame.interlaced ? kInterlacedStart[pass] : 0; y < frame.height;
           y += frame.interlaced ? kInterlacedStep[pass] : 1) {
        const auto* row = frame.indices.data() + static_cast<std::size_t>(y) * frame.width;
        line.assign(row, row + frame.width);
        if (EGifPutLine(gif, line.data(), frame.width) == GIF_ERROR) return false;
      }
  }
  return true;
}

}  // namespace

WrittenPicture writeJpeg(const JpegPicture& picture) {
  const int components = picture.colours == JpegPicture::Colours::gray   ? 1
                         : picture.colours == JpegPicture::Colours::cmyk ? 4
                                                                         : 3;
  WrittenPicture written;
  if (picture.width < 0 || picture.height < 0 ||
      picture.samples.size() != static_cast<std::size_t>(picture.width) * picture.height * components) {
    written.error = "JPEG: the samples do not fill " + std::to_string(picture.width) + "x" +
                    std::to_string(picture.height) + " pixels";
    return written;
  }
  // info and errors live in this frame, so they outlast compressJpeg's longjmp. The destroy and
  // free below run on both paths.
  jpeg_compress_struct info{};
  JpegErrors errors;
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = jpegFailed;
  errors.manager.emit_message = jpegWarningIgnored;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  if (compressJpeg(info, picture, components, &buffer, &size))
    written.bytes.assign(buffer, buffer + size);
  else
    written.error = std::string("JPEG: ") + errors.message;
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return written;
}

WrittenPicture writePng(const PngPicture& picture) {
  WrittenPicture written;
  const std::size_t rowBytes =
      static_cast<std::size_t>(picture.width) * samplesOf(picture.colours) * (picture.bitDepth == 16 ? 2 : 1);
  // Example: a 320x240 palette image at depth 8 needs exactly 76800 sample bytes.
  if (picture.width < 0 || picture.height < 0 || picture.samples.size() != rowBytes * picture.height) {
    written.error = "PNG: the samples do not fill " + std::to_string(picture.width) + "x" +
                    std::to_string(picture.height) + " pixels";
    return written;
  }
  PngErrors errors;
  // errors becomes the error pointer that pngFailed and pngWarned read back.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &errors, pngFailed, pngWarned);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    written.error = "PNG: out of memory";
    return written;
  }
  png_set_write_fn(png, &written.bytes, appendPngBytes, flushNothing);
  std::vector<png_color> palette;
  for (const std::uint32_t c : picture.palette)
    palette.push_back(
        {static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8), static_cast<png_byte>(c)});
  // One pointer per row into the caller's samples; the const_cast only satisfies libpng's
  // non-const row type.
  std::vector<png_bytep> rows;
  for (int y = 0; y < picture.height; ++y)
    rows.push_back(const_cast<png_bytep>(picture.samples.data() + static_cast<std::size_t>(y) * rowBytes));
  if (!compressPng(png, info, picture, palette.data(), static_cast<int>(palette.size()), rows.data())) {
    // Bytes appended before the failure are discarded, so a failed result carries only the error.
    written.bytes.clear();
    written.error = "PNG: " + errors.message + (errors.warnings.empty() ? "" : " (" + errors.warnings + ")");
  }
  png_destroy_write_struct(&png, &info);
  return written;
}

WrittenPicture writeGif(const GifAnimation& animation) {
  WrittenPicture written;
  // Bad input is rejected here, before giflib is opened.
  if (animation.palette.empty() || animation.palette.size() > 256 || animation.frames.empty()) {
    written.error = "GIF: a palette of 1 to 256 colours and at least one frame are needed";
    return written;
  }
  int error = 0;
  GifFileType* gif = EGifOpen(&written.bytes, appendGifBytes, &error);
  if (!gif) {
    written.error = std::string("GIF: ") + GifErrorString(error);
    return written;
  }
  EGifSetGifVersion(gif, true);  // animation needs the extensions of GIF89a
  // The map size is a power of two, at least 2, and is padded with black: 10 colours give a map of
  // 16.
  int mapSize = 2;
  while (mapSize < static_cast<int>(animation.palette.size())) mapSize *= 2;
  std::vector<GifColorType> colours(static_cast<std::size_t>(mapSize), GifColorType{0, 0, 0});
  for (std::size_t i = 0; i < animation.palette.size(); ++i) colours[i] = gifColour(animation.palette[i]);
  ColorMapObject* map = GifMakeMapObject(mapSize, colours.data());
  const bool put = map && putGif(gif, animation, map);
  // The error code is read first because EGifCloseFile frees gif.
  const int putError = gif->Error;
  const bool closed = EGifCloseFile(gif, &error) != GIF_ERROR;
  GifFreeMapObject(map);
  // A failed close also discards the bytes. The error reported is from the first step that failed.
  if (!put || !closed) {
    written.bytes.clear();
    const int reported = !put ? putError : error;
    written.error =
        std::string("GIF: ") + (reported ? GifErrorString(reported) : "a frame does not fit its size");
  }
  return written;
}

// Returns an empty string on success, else a message with path and the system error. errno is
// saved after fwrite because fclose may change it; a close failure reports its own errno.
std::string saveFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return path + ": cannot be created (" + std::strerror(errno) + ")";
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const int writeError = errno;
  if (std::fclose(file) != 0 || !written)
    return path + ": cannot be written (" + std::strerror(written ? errno : writeError) + ")";
  return {};
}

}  // namespace quorrin::service::tools
