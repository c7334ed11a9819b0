// Picture boxes draw the decoded picture centred and fitted, or at the top left.
#include <QBuffer>
#include <QImage>

#include "picture/picture.h"
#include "tests/support/case_name.h"
#include "window_fixture.h"

namespace quorrin::test {
namespace {

// Encodes a solid-colour image as PNG into an in-memory buffer and copies those bytes out, so
// setPicture gets the bytes of a real file to decode.
ByteArray pngOf(int width, int height, QColor colour) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return ByteArray(bytes.begin(), bytes.end());
}

struct FitCase {
  const char* name;
  int width, height;
  QRect shown;  // within the client area, inside the one-pixel border
};

class CentreAndFitTest : public WindowTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(CentreAndFitTest, DrawsThePictureWhereCentreAndFitPlacesIt) {
  const FitCase& c = GetParam();
  window->图片框1.setPicture(pngOf(c.width, c.height, Qt::red));
  ASSERT_TRUE(window->图片框1.hasPicture());
  const QImage shot = qt<QWidget>(window->图片框1)->grab().toImage();
  // The grab includes the border, so client point (0,0) is pixel (1,1) of the shot.
  const QRect drawn = c.shown.translated(1, 1);
  const auto isRed = [&](QPoint p) { return shot.pixelColor(p) == QColor(Qt::red); };
  EXPECT_TRUE(isRed(drawn.topLeft()));
  EXPECT_TRUE(isRed(drawn.bottomRight()));
  // The neighbour outside the picture is checked only where one exists inside the border. A
  // picture filling the height ends at row 326, and the row below that is the border.
  if (drawn.left() > 1) {
    EXPECT_FALSE(isRed(drawn.topLeft() - QPoint(1, 0)));
  }
  if (drawn.top() > 1) {
    EXPECT_FALSE(isRed(drawn.topLeft() - QPoint(0, 1)));
  }
  if (drawn.bottom() < 326) {
    EXPECT_FALSE(isRed(drawn.bottomRight() + QPoint(0, 1)));
  }
  EXPECT_EQ(shot.pixelColor(0, 0), QColor(Qt::black)) << "line border";
}

// 864×652 halves to 432×326 and fills the area. 200×100 is not enlarged and is centred at
// ((432−200)/2, (326−100)/2) = (116, 113). 864×100 halves to 432×50 at top (326−50)/2 = 138.
INSTANTIATE_TEST_SUITE_P(Pictures, CentreAndFitTest,
                         ::testing::Values(FitCase{"twiceTheBox", 864, 652, {0, 0, 432, 326}},
                                           FitCase{"smaller", 200, 100, {116, 113, 200, 100}},
                                           FitCase{"wide", 864, 100, {0, 138, 432, 50}}),
                         quorrin::test::caseName);

using PictureBoxTest = WindowTest;

TEST_F(PictureBoxTest, UnrecognisedBytesLeaveNoPicture) {
  window->图片框1.setPicture(pngOf(4, 4, Qt::blue));
  // Bytes that are not an image clear the picture that was set before, and empty bytes also leave
  // none.
  window->图片框1.setPicture(ByteArray{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
  EXPECT_FALSE(window->图片框1.hasPicture());
  window->图片框1.setPicture(ByteArray());
  EXPECT_FALSE(window->图片框1.hasPicture());
}

TEST_F(PictureBoxTest, BackgroundBoxesDrawAtTheTopLeft) {
  window->图片框_b1.move(0, 0, 20, 20);
  // The 3×2 picture sits at the top left with no border: pixel (2,1) is its last one and (3,0)
  // lies outside it.
  window->图片框_b1.setPicture(pngOf(3, 2, Qt::green));
  const QImage shot = qt<QWidget>(window->图片框_b1)->grab().toImage();
  EXPECT_EQ(shot.pixelColor(0, 0), QColor(Qt::green));
  EXPECT_EQ(shot.pixelColor(2, 1), QColor(Qt::green));
  EXPECT_NE(shot.pixelColor(3, 0), QColor(Qt::green));
  window->图片框_b1.setPicture(pageBackgroundPicture());
  // The top-left pixel of the page background is (240, 240, 240).
  EXPECT_EQ(qt<QWidget>(window->图片框_b1)->grab().toImage().pixelColor(0, 0), QColor(240, 240, 240));
}

// A looping two-frame GIF of one pixel: red, then blue, 50 ms each.
// clang-format off
const ByteArray kTwoFrameGif = {
    'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0,                           // screen, two colours
    0xFF, 0, 0, 0, 0, 0xFF,                                                       // red, blue
    0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0,  // loop for ever
    0x21, 0xF9, 4, 0, 5, 0, 0, 0, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0,   // frame: red
    0x21, 0xF9, 4, 0, 5, 0, 0, 0, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x4C, 0x01, 0,   // frame: blue
    0x3B,
};
// clang-format on

TEST_F(PictureBoxTest, AnAnimationPlaysItsFramesInALoop) {
  // Checks the decoder first, so a failure here is not mistaken for a fault in the box.
  ASSERT_EQ(decodePicture(kTwoFrameGif).frames.size(), 2u);
  PictureBox& box = window->图片框_b1;
  box.setPicture(kTwoFrameGif);
  const auto shown = [&] { return qt<QWidget>(box)->grab().toImage().pixelColor(0, 0); };
  EXPECT_EQ(shown(), QColor(Qt::red));
  // Each call of shown grabs the box again. Waiting up to 3 s for blue and then for red shows that
  // the frames change and come round again.
  EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == QColor(Qt::blue); }, 3000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == QColor(Qt::red); }, 3000));
}

}  // namespace
}  // namespace quorrin::test
