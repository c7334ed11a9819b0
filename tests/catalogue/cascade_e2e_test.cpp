// The whole cascade against the real car-data service: brand, series and model chosen from the
// dropped lists, the details shown, then the purchase page computed for that model.
#include <QLabel>
#include <QLineEdit>

#include "tests/catalogue/cascade_catalogue.h"
#include "tests/catalogue/expected_fees.h"
#include "tests/support/imported_service.h"
#include "tests/support/program_window.h"

namespace quorrin::test {
namespace {

class CascadeEndToEnd : public ProgramWindow {
 protected:
  // Serves kCascadeCatalogue and its two pictures for this test alone.
  ImportedService service_{kCascadeCatalogue, kCascadePictures};
};

TEST_F(CascadeEndToEnd, BrandSeriesModelThenThePurchasePage) {
  useSharedProgram(service_.origin());
  MainWindow& w = window();

  choose("组合框_品牌", 3);
  ASSERT_EQ(cp936ToUtf8(w.组合框_品牌.itemText(w.组合框_品牌.currentSelection())), "A 奥迪");
  // Series follow the prompt in the reverse of the catalogue's order, so 奥迪Q5L (693), second
  // there, comes first.
  EXPECT_EQ(items(w.组合框_车系), (Items{{"请选择车系", 0}, {"奥迪Q5L", 693}, {"奥迪A4L", 692}}));
  EXPECT_EQ(w.组合框_车系.currentSelection(), 0);
  EXPECT_FALSE(w.组合框_车系.isDisabled());
  EXPECT_TRUE(w.组合框_车型.isDisabled());
  // The model list stays empty and disabled until a series is chosen.
  EXPECT_EQ(w.组合框_车型.itemCount(), 0);

  choose("组合框_车系", 2);
  // Item 2 was 奥迪A4L. Its models are reversed too, so item 1 below is the seven-seat 1002.
  EXPECT_EQ(items(w.组合框_车型),
            (Items{{"请选择车型", 0}, {"2024款 3.0T 七座", 1002}, {"2024款 40 TFSI 时尚动感型", 1001}}));
  EXPECT_FALSE(w.组合框_车型.isDisabled());

  choose("组合框_车型", 1);
  // The price is written at once, while the picture, rows, seat count and displacement wait for
  // the worker.
  EXPECT_EQ(cp936ToUtf8(w.编辑框_价格.content()), "59.9");
  finishWorkers();
  EXPECT_TRUE(w.图片框1.hasPicture());
  EXPECT_EQ(rows(), kSevenSeatRows);
  EXPECT_EQ(seatCountText, "7");
  EXPECT_EQ(displacementText, "3.0");
  EXPECT_EQ(hints(),
            "初始化完成！\r\n请选择品牌\r\n请选择车系\r\n请选择车型\r\n正在读取车辆信息..."
            "\r\n车辆信息读取完毕\r\n");

  showPage(1);
  finishWorkers();
  // Fee boxes are compared in cp936 against what the same price, displacement and seats yield.
  for (const auto& [box, text] : expectedFeeBoxes("59.9", "3.0", "7")) {
    EXPECT_EQ(utf8ToCp936(widget<QLineEdit>(box)->text().toStdString()), text) << box;
  }
}

}  // namespace
}  // namespace quorrin::test
