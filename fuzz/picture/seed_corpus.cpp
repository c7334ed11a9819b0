// Writes the seed corpus of the picture fuzzers: small pictures of every format and kind,
// into <directory>/<format>/.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/picture/picture_samples.h"

namespace {

using namespace quorrin;

// Creates <directory>/<format> before opening, so fopen can make the file there; a file that
// cannot be opened is passed over with no message, and the other samples are still written.
void write(const std::filesystem::path& directory, const std::string& format, const std::string& name,
           const ByteArray& bytes) {
  std::filesystem::create_directories(directory / format);
  std::FILE* file = std::fopen((directory / format / name).c_str(), "wb");
  if (!file) return;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

}  // namespace

int main(int argc, char** argv) {
  // Takes exactly one argument, the corpus directory; anything else prints the usage line and
  // exits with 2.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus directory>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const samples::Image image = samples::quadrants(16, 16);
  // A 13 by 7 image, whose sides divide by neither 2 nor 8, beside the 16 by 16 one.
  const samples::Image odd = samples::gradient(13, 7);
  write(out, "jpeg", "baseline", samples::encodeJpeg(image));
  write(out, "jpeg", "progressive", samples::encodeJpeg(odd, samples::JpegKind::progressive));
  write(out, "jpeg", "grayscale", samples::encodeJpeg(odd, samples::JpegKind::grayscale));
  write(out, "jpeg", "cmyk", samples::encodeJpeg(odd, samples::JpegKind::adobeCmyk));
  write(out, "png", "rgba", samples::encodePng(image));
  write(out, "png", "palette", samples::encodePng(image, samples::PngKind::palette));
  write(out, "png", "gray16", samples::encodePng(odd, samples::PngKind::gray16));
  write(out, "png", "interlaced", samples::encodePng(odd, samples::PngKind::interlaced));
  // Four colours, so every palette index in the frames below, 0 to 3, names one of them.
  const std::vector<std::uint32_t> palette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  samples::GifFrame first{0, 0, 4, 4, std::vector<std::uint8_t>(16, 0), 10, 1};
  samples::GifFrame second{1, 1, 2, 2, {1, 2, 3, 1}, 20, 2, 3};
  samples::GifFrame third{0, 0, 3, 3, {0, 1, 2, 3, 0, 1, 2, 3, 0}, 0, 3, -1, true};
  // The animation carries all three frames; the still file only the first.
  write(out, "gif", "animation", samples::encodeGif(4, 4, palette, {first, second, third}, 0));
  write(out, "gif", "still", samples::encodeGif(4, 4, palette, {first}));
  // One BMP per bit depth, named bits1 to bits32; at 1 bit the source is a 2 by 2 checker of
  // opaque black and white, the others use the 5 by 3 quadrants image.
  for (int bits : {1, 4, 8, 16, 24, 32}) {
    const samples::Image source =
        bits == 1 ? samples::Image{2, 2, {0xFF000000u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF000000u}}
                  : samples::quadrants(5, 3);
    write(out, "bmp", "bits" + std::to_string(bits), samples::encodeBmp(source, bits));
  }
  write(out, "bmp", "topdown", samples::encodeBmp(image, 24, true));
  write(out, "icon", "dib32", samples::encodeIcon({{16, 16, 32, samples::encodeIconBitmap(image, 32)}}));
  write(out, "icon", "dib8",
        samples::encodeIcon({{16, 16, 8, samples::encodeIconBitmap(image, 8)},
                             {8, 8, 32, samples::encodeIconBitmap(samples::quadrants(8, 8), 32)}}));
  write(out, "icon", "png", samples::encodeIcon({{16, 16, 32, samples::encodePng(image)}}));
  write(out, "icon", "cursor", samples::encodeIcon({{16, 16, 0, samples::encodeIconBitmap(image, 32)}}, 2));
  // Paletted and truecolour PCX differ only in the second argument, 1 or 3.
  write(out, "pcx", "paletted", samples::encodePcx(image, 1));
  write(out, "pcx", "truecolour", samples::encodePcx(odd, 3));
  return 0;
}
