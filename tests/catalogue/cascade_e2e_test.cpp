// The whole cascade against the real car-data service: brand, series and model chosen from the
// dropped lists, the details shown, then the purchase page computed for that model.
#include <QLabel>
#include <QLineEdit>

#include "tests/support/program_window.h"
#include "tests/catalogue/expected_fees.h"
#include "tests/catalogue/service_process.h"

namespace quorrin::test {
namespace {

const char* const kCatalogue = R"({"brands": [
  {"id": 33, "name": "奥迪", "series": [
    {"id": 692, "name": "奥迪A4L", "models": [
      {"id": 1001, "name": "2024款 40 TFSI 时尚动感型", "price": 32.18, "level": "中型车", "body": "三厢车",
       "doors": 4, "seats": 5, "length": 4858, "width": 1847, "height": 1439, "weight": 1615,
       "engine": "2.0T 190马力 L4", "transmission": "7挡双离合", "fuel": "6.3", "displacement": "2.0",
       "aspiration": "涡轮增压", "drive": "前置前驱", "power": 190, "picture": "a.png"},
      {"id": 1002, "name": "2024款 3.0T 七座", "price": 59.9, "level": "中大型SUV", "body": "SUV",
       "doors": 5, "seats": 7, "length": 5099, "width": 1985, "height": 1765, "weight": 2250,
       "engine": "3.0T 340马力 V6", "transmission": "8挡手自一体", "fuel": "9.6", "displacement": "3.0",
       "aspiration": "涡轮增压", "drive": "前置四驱", "power": 340, "picture": "b.png"}
    ]},
    {"id": 693, "name": "奥迪Q5L", "models": []}
  ]}
]})";

class CascadeEndToEnd : public ProgramWindow {
 protected:
  ServiceProcess service_{kCatalogue, {"a.png", "b.png"}};
};

TEST_F(CascadeEndToEnd, BrandSeriesModelThenThePurchasePage) {
  useSharedProgram(service_.origin());
  MainWindow& w = window();

  choose("组合框_品牌", 3);
  ASSERT_EQ(cp936ToUtf8(w.组合框_品牌.itemText(w.组合框_品牌.currentSelection())), "A 奥迪");
  EXPECT_EQ(items(w.组合框_车系), (Items{{"请选择车系", 0}, {"奥迪Q5L", 693}, {"奥迪A4L", 692}}));
  EXPECT_EQ(w.组合框_车系.currentSelection(), 0);
  EXPECT_FALSE(w.组合框_车系.isDisabled());
  EXPECT_TRUE(w.组合框_车型.isDisabled());
  EXPECT_EQ(w.组合框_车型.itemCount(), 0);

  choose("组合框_车系", 2);
  EXPECT_EQ(items(w.组合框_车型), (Items{{"请选择车型", 0}, {"2024款 3.0T 七座", 1002}, {"2024款 40 TFSI 时尚动感型", 1001}}));
  EXPECT_FALSE(w.组合框_车型.isDisabled());

  choose("组合框_车型", 1);
  EXPECT_EQ(cp936ToUtf8(w.编辑框_价格.content()), "59.9");
  finishWorkers();
  EXPECT_TRUE(w.图片框1.hasPicture());
  EXPECT_EQ(rows(), (std::vector<std::string>{"中大型SUV", "SUV", "5门7座", "5099×1985×1765", "3.0T 340马力 V6",
                                              "8挡手自一体", "9.6", "3.0", "涡轮增压", "前置四驱", "340", "2250"}));
  EXPECT_EQ(seatCountText, "7");
  EXPECT_EQ(displacementText, "3.0");
  EXPECT_EQ(hints(),
            "初始化完成！\r\n请选择品牌\r\n请选择车系\r\n请选择车型\r\n正在读取车辆信息...\r\n车辆信息读取完毕\r\n");

  showPage(1);
  finishWorkers();
  for (const auto& [box, text] : expectedFeeBoxes("59.9", "3.0", "7")) {
    EXPECT_EQ(utf8ToCp936(widget<QLineEdit>(box)->text().toStdString()), text) << box;
  }
}

}  // namespace
}  // namespace quorrin::test
