#include "service/tools/image_files.h"

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace quorrin::service::tools {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File openForWriting(const std::string& path) {
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) throw std::runtime_error(path + ": cannot be created");
  return file;
}

[[noreturn]] void jpegFailed(j_common_ptr info) {
  char message[JMSG_LENGTH_MAX];
  (*info->err->format_message)(info, message);
  throw std::runtime_error(std::string("JPEG: ") + message);
}

}  // namespace

void writeJpeg(const std::string& path, const Canvas& canvas, const std::vector<Rgb>& palette) {
  const File file = openForWriting(path);
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  errors.error_exit = jpegFailed;
  jpeg_create_compress(&info);
  const std::unique_ptr<jpeg_compress_struct, void (*)(jpeg_compress_struct*)> guard(&info,
                                                                                     jpeg_destroy_compress);
  jpeg_stdio_dest(&info, file.get());
  info.image_width = canvas.width();
  info.image_height = canvas.height();
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 88, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(canvas.width()) * 3);
  while (info.next_scanline < info.image_height) {
    const std::uint8_t* source = canvas.pixels().data() + info.next_scanline * canvas.width();
    for (int x = 0; x < canvas.width(); ++x) {
      const Rgb& colour = palette[source[x]];
      row[x * 3] = colour.r;
      row[x * 3 + 1] = colour.g;
      row[x * 3 + 2] = colour.b;
    }
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
}

void writePng(const std::string& path, const Canvas& canvas, const std::vector<Rgb>& palette) {
  const File file = openForWriting(path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const auto release = [&] { png_destroy_write_struct(&png, &info); };
  if (!info || setjmp(png_jmpbuf(png))) {
    release();
    throw std::runtime_error(path + ": PNG cannot be written");
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, canvas.width(), canvas.height(), 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> colours;
  for (const Rgb& c : palette) colours.push_back({c.r, c.g, c.b});
  png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
  png_write_info(png, info);
  for (int y = 0; y < canvas.height(); ++y)
    png_write_row(png, canvas.pixels().data() + static_cast<std::size_t>(y) * canvas.width());
  png_write_end(png, info);
  release();
}

void writeAnimatedGif(const std::string& path, const std::vector<Canvas>& frames,
                      const std::vector<Rgb>& palette, int delayCentiseconds) {
  int error = 0;
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
  if (!gif) throw std::runtime_error(path + ": " + GifErrorString(error));
  EGifSetGifVersion(gif, true);  // animation needs the extensions of GIF89a
  const auto fail = [&] {
    EGifCloseFile(gif, &error);
    throw std::runtime_error(path + ": GIF cannot be written");
  };
  int mapSize = 2;
  while (mapSize < static_cast<int>(palette.size())) mapSize *= 2;
  std::vector<GifColorType> colours(mapSize);
  for (std::size_t i = 0; i < palette.size(); ++i) colours[i] = {palette[i].r, palette[i].g, palette[i].b};
  ColorMapObject* map = GifMakeMapObject(mapSize, colours.data());
  const int written = EGifPutScreenDesc(gif, frames.front().width(), frames.front().height(), 8, 0, map);
  GifFreeMapObject(map);
  if (written == GIF_ERROR) fail();

  static const GifByteType kLoop[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  static const GifByteType kForever[] = {1, 0, 0};
  if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
      EGifPutExtensionBlock(gif, sizeof kLoop, kLoop) == GIF_ERROR ||
      EGifPutExtensionBlock(gif, sizeof kForever, kForever) == GIF_ERROR ||
      EGifPutExtensionTrailer(gif) == GIF_ERROR)
    fail();

  for (const Canvas& frame : frames) {
    GraphicsControlBlock control{DISPOSE_DO_NOT, false, delayCentiseconds, NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension) == GIF_ERROR ||
        EGifPutImageDesc(gif, 0, 0, frame.width(), frame.height(), false, nullptr) == GIF_ERROR)
      fail();
    std::vector<GifPixelType> row(frame.width());
    for (int y = 0; y < frame.height(); ++y) {
      const std::uint8_t* source = frame.pixels().data() + static_cast<std::size_t>(y) * frame.width();
      row.assign(source, source + frame.width());
      if (EGifPutLine(gif, row.data(), frame.width()) == GIF_ERROR) fail();
    }
  }
  if (EGifCloseFile(gif, &error) == GIF_ERROR) throw std::runtime_error(path + ": " + GifErrorString(error));
}

}  // namespace quorrin::service::tools
