// GIF through giflib, read record by record (never slurped whole, which would allocate what a
// hostile header asks for). A first pass measures the canvas, the union of the screen and all
// frames, and counts the frames, so the whole animation is checked before anything is drawn.
// Each frame given out is the canvas as it stands after drawing that frame.
#include <algorithm>
#include <cstring>
#include <vector>

#include <gif_lib.h>

#include "picture/byte_reader.h"
#include "picture/limits.h"

namespace quorrin {
namespace {

// An LZW code stands for at most 4096 pixels. A canvas far larger than the file's codes can
// draw would be allocated and cleared for pixels that never come.
constexpr std::int64_t kMaxGifPixelsPerByte = 4096;

struct GifSource {
  ByteSpan bytes;
  std::size_t position = 0;
};

int readGifBytes(GifFileType* gif, GifByteType* out, int count) {
  GifSource* source = static_cast<GifSource*>(gif->UserData);
  const std::size_t n = std::min<std::size_t>(count > 0 ? count : 0, source->bytes.size() - source->position);
  std::memcpy(out, source->bytes.data() + source->position, n);
  source->position += n;
  return static_cast<int>(n);
}

class GifReader {
 public:
  explicit GifReader(ByteSpan bytes) : source_{bytes} {
    int error = 0;
    gif_ = DGifOpen(&source_, readGifBytes, &error);
  }
  ~GifReader() {
    int error = 0;
    if (gif_) DGifCloseFile(gif_, &error);
  }
  GifReader(const GifReader&) = delete;
  GifReader& operator=(const GifReader&) = delete;

  GifFileType* get() const { return gif_; }

 private:
  GifSource source_;
  GifFileType* gif_ = nullptr;
};

bool skipImageData(GifFileType* gif) {
  int codeSize = 0;
  GifByteType* block = nullptr;
  if (DGifGetCode(gif, &codeSize, &block) == GIF_ERROR) return false;
  while (block)
    if (DGifGetCodeNext(gif, &block) == GIF_ERROR) return false;
  return true;
}

// What a graphic control extension says about the next frame.
struct FrameControl {
  int delayMs = 100;
  int disposal = 0;
  int transparentIndex = -1;
};

enum Disposal { restoreBackground = 2, restorePrevious = 3 };

// Delays below 20 ms are taken as 100 ms, as browsers do: such files expect it, and a zero delay
// would keep the picture box busy.
int frameDelayMs(int centiseconds) { return centiseconds < 2 ? 100 : centiseconds * 10; }

bool readExtension(GifFileType* gif, FrameControl& control, int& loopCount) {
  int code = 0;
  GifByteType* block = nullptr;
  if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
  bool first = true;
  bool looping = false;
  while (block) {
    if (code == GRAPHICS_EXT_FUNC_CODE && first && block[0] >= 4) {
      control.disposal = (block[1] >> 2) & 7;
      control.delayMs = frameDelayMs(block[2] | block[3] << 8);
      control.transparentIndex = (block[1] & 1) ? block[4] : -1;
    } else if (code == APPLICATION_EXT_FUNC_CODE && first) {
      looping = block[0] == 11 && (std::memcmp(block + 1, "NETSCAPE2.0", 11) == 0 ||
                                   std::memcmp(block + 1, "ANIMEXTS1.0", 11) == 0);
    } else if (looping && block[0] >= 3 && block[1] == 1) {
      loopCount = block[2] | block[3] << 8;
    }
    first = false;
    if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
  }
  return true;
}

struct GifLayout {
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::int64_t frames = 0;
  bool restoresPrevious = false;  // a frame is undone, so the canvas before it must be kept
};

GifLayout measureGif(ByteSpan bytes) {
  GifReader reader(bytes);
  GifFileType* gif = reader.get();
  GifLayout layout;
  if (!gif) return layout;
  layout.width = gif->SWidth;
  layout.height = gif->SHeight;
  FrameControl control;
  int ignoredLoops = 0;
  GifRecordType record;
  while (DGifGetRecordType(gif, &record) != GIF_ERROR) {
    if (record == IMAGE_DESC_RECORD_TYPE) {
      // A frame whose data ends early is not counted, so a header alone allocates nothing.
      if (DGifGetImageDesc(gif) == GIF_ERROR) break;
      const GifImageDesc image = gif->Image;
      if (!skipImageData(gif)) break;
      ++layout.frames;
      layout.width = std::max<std::int64_t>(layout.width, std::int64_t{image.Left} + image.Width);
      layout.height = std::max<std::int64_t>(layout.height, std::int64_t{image.Top} + image.Height);
    } else if (record == EXTENSION_RECORD_TYPE) {
      if (!readExtension(gif, control, ignoredLoops)) break;
      layout.restoresPrevious = layout.restoresPrevious || control.disposal == restorePrevious;
    } else {
      break;
    }
  }
  return layout;
}

// Draws the frame's rows onto the canvas; false when its data ends early, the rows read so far
// being drawn.
bool drawFrame(GifFileType* gif, const FrameControl& control, int canvasWidth,
               std::vector<std::uint32_t>& canvas) {
  const GifImageDesc& image = gif->Image;
  if (image.Width <= 0 || image.Height <= 0) return skipImageData(gif);
  const ColorMapObject* colours = image.ColorMap ? image.ColorMap : gif->SColorMap;
  std::vector<GifPixelType> line(static_cast<std::size_t>(image.Width));
  static constexpr int kInterlacedStart[] = {0, 4, 2, 1};
  static constexpr int kInterlacedStep[] = {8, 8, 4, 2};
  const int passes = image.Interlace ? 4 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    const int start = image.Interlace ? kInterlacedStart[pass] : 0;
    const int step = image.Interlace ? kInterlacedStep[pass] : 1;
    for (int y = start; y < image.Height; y += step) {
      if (DGifGetLine(gif, line.data(), image.Width) == GIF_ERROR) return false;
      std::uint32_t* row = canvas.data() + static_cast<std::size_t>(image.Top + y) * canvasWidth + image.Left;
      for (int x = 0; x < image.Width; ++x) {
        const int index = line[x];
        if (index == control.transparentIndex || !colours || index >= colours->ColorCount) continue;
        const GifColorType& colour = colours->Colors[index];
        row[x] = opaquePixel(colour.Red, colour.Green, colour.Blue);
      }
    }
  }
  return true;
}

void clearRectangle(const GifImageDesc& image, int canvasWidth, std::vector<std::uint32_t>& canvas) {
  for (int y = 0; y < image.Height; ++y) {
    auto row = canvas.begin() + static_cast<std::ptrdiff_t>(image.Top + y) * canvasWidth + image.Left;
    std::fill(row, row + image.Width, 0u);
  }
}

}  // namespace

Picture decodeGif(ByteSpan bytes) {
  const GifLayout layout = measureGif(bytes);
  // Besides the frames, an animation draws on a canvas of its own (the last frame takes it
  // over) and may keep a copy of it to restore.
  const std::int64_t canvases = (layout.frames > 1 ? 1 : 0) + (layout.restoresPrevious ? 1 : 0);
  if (layout.frames == 0 || !animationSizeAllowed(layout.width, layout.height, layout.frames + canvases) ||
      !carriedByBytes(layout.width * layout.height, bytes.size(), kMaxGifPixelsPerByte))
    return {};
  const int width = static_cast<int>(layout.width);
  const int height = static_cast<int>(layout.height);
  GifReader reader(bytes);
  GifFileType* gif = reader.get();
  if (!gif) return {};
  Picture picture;
  picture.loopCount = 1;
  std::vector<std::uint32_t> canvas(static_cast<std::size_t>(width) * height, 0u);
  std::vector<std::uint32_t> previous;
  FrameControl control;
  GifRecordType record;
  while (DGifGetRecordType(gif, &record) != GIF_ERROR) {
    if (record == EXTENSION_RECORD_TYPE) {
      if (!readExtension(gif, control, picture.loopCount)) break;
      continue;
    }
    if (record != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(gif) == GIF_ERROR ||
        picture.frames.size() >= static_cast<std::size_t>(layout.frames))
      break;
    const GifImageDesc image = gif->Image;
    if (image.Left < 0 || image.Top < 0 || image.Left + std::int64_t{image.Width} > width ||
        image.Top + std::int64_t{image.Height} > height)
      break;
    if (control.disposal == restorePrevious) previous = canvas;
    const bool complete = drawFrame(gif, control, width, canvas);
    const bool last = !complete || picture.frames.size() + 1 == static_cast<std::size_t>(layout.frames);
    PictureFrame frame;
    frame.width = width;
    frame.height = height;
    frame.pixels = last ? std::move(canvas) : canvas;
    frame.delayMs = control.delayMs;
    picture.frames.push_back(std::move(frame));
    if (last) break;
    if (control.disposal == restoreBackground) clearRectangle(image, width, canvas);
    if (control.disposal == restorePrevious) canvas.swap(previous);
    control = {};
  }
  return picture;
}

}  // namespace quorrin
