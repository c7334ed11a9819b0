/*
 * Checks the program's start-up from several sides. The built-in brand table is two comma-joined
 * texts, names and ids, that pair up by index. A started window must show that table in its brand
 * list, with everything after it empty and idle. The page backgrounds must cover the page area,
 * and the window must carry the program's icon, taken from the icon theme when installed there.
 * The service address must come from QUORRIN_SERVICE_URL or its default. The window tests run on
 * the shared ProgramTest fixture; the others start their own program or touch only process-wide Qt
 * state.
 */
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QTemporaryDir>

#include "app/brand_table.h"
#include "app/program_icon.h"
#include "program_fixture.h"
#include "runtime/shared_state.h"
#include "runtime/workers.h"
#include "text/codepage.h"

namespace quorrin::test {
namespace {

// Entry i of the names text goes with entry i of the ids text, and entry 0 is the placeholder
// prompt with id 0.
TEST(BrandTableTest, HoldsTheBuiltInBrandsAsTwoPairedTexts) {
  const Text& names = builtInBrandNames();
  const Text& ids = builtInBrandIds();
  // rfind with a start position of 0 can only match at the very beginning, so a result of 0 means
  // the text starts with this prefix.
  EXPECT_EQ(names.rfind(cp936("请选择品牌,A AC Schnitzer,A 安凯客车,A 奥迪,"), 0), 0u);
  EXPECT_EQ(ids.rfind("0,117,221,33,", 0), 0u);
  EXPECT_NE(names.back(), ',');
  EXPECT_NE(ids.back(), ',');
  const TextList nameList = splitText(names, ",");
  const TextList idList = splitText(ids, ",");
  // These are ASSERTs, so a wrong count stops the test before nameList[160] and idList[160] could
  // run past the end.
  ASSERT_EQ(nameList.size(), 161u);
  ASSERT_EQ(idList.size(), 161u);
  EXPECT_EQ(nameList[5], "A \xB0\xA2\xCB\xB9\xB6\xD9\xA1\xA4\xC2\xED\xB6\xA1") << "阿斯顿·马丁 with A1 A4";
  EXPECT_EQ(idList[5], "35");
  EXPECT_EQ(nameList[160], cp936("Z 众泰"));
  EXPECT_EQ(idList[160], "94");
  // Starts at 1 because the placeholder has no initial letter. Each real brand is a capital
  // initial, a space and at least one more byte, and each id is digits only.
  for (std::size_t i = 1; i < nameList.size(); ++i) {
    EXPECT_TRUE(nameList[i].size() > 2 && nameList[i][0] >= 'A' && nameList[i][0] <= 'Z' &&
                nameList[i][1] == ' ')
        << nameList[i];
    EXPECT_EQ(idList[i].find_first_not_of("0123456789"), Text::npos) << idList[i];
  }
}

using StartupTest = ProgramTest;

TEST_F(StartupTest, TheWindowIsFilledAndReady) {
  MainWindow& w = window();
  ComboBox& brands = w.组合框_品牌;
  // One item per brand-table entry, in the same order.
  ASSERT_EQ(brands.itemCount(), 161);
  EXPECT_EQ(brands.currentSelection(), 0);
  EXPECT_EQ(brands.itemText(0), cp936("请选择品牌"));
  EXPECT_EQ(brands.itemValue(0), 0);
  EXPECT_EQ(brands.itemText(160), cp936("Z 众泰"));
  EXPECT_EQ(brands.itemValue(160), 94);
  // Item values are the ids in the same order: item 3 is the fourth id in "0,117,221,33", so 33.
  EXPECT_EQ(brands.itemValue(3), 33);
  // Both later lists start disabled and empty.
  for (ComboBox* later : {&w.组合框_车系, &w.组合框_车型}) {
    EXPECT_TRUE(later->isDisabled());
    EXPECT_EQ(later->itemCount(), 0);
  }
  // Each hint line ends in CRLF, including the last.
  EXPECT_EQ(w.编辑框_提示.content(), cp936("初始化完成！\r\n请选择品牌\r\n"));
  const char* captions[] = {"车型级别", "车身结构", "门坐数量", "三围尺寸", "发 动 机", "变 速 箱",
                            "综合油耗", "设计排量", "进气方式", "驱动方式", "最大马力", "整备质量"};
  // Twelve caption rows, each with its value column still empty.
  ASSERT_EQ(w.超级列表框1.rowCount(), 12);
  for (int row = 0; row < 12; ++row) {
    EXPECT_EQ(w.超级列表框1.cellText(row, 0), cp936(captions[row]));
    EXPECT_EQ(w.超级列表框1.cellText(row, 1), "");
  }
  EXPECT_EQ(w.选择夹1.currentPage(), 0);
  EXPECT_EQ(w.时钟1.period(), 0);
  // Start-up leaves nothing running: the timer has period 0 and no worker is alive.
  EXPECT_EQ(runningWorkerCount(), 0);
  EXPECT_TRUE(widgetOf(w.self())->isVisible());
  // The shared lists built at start-up hold one entry per brand as well.
  EXPECT_EQ(listItems.size(), 161u);
  EXPECT_EQ(brandIds.size(), 161u);
}

TEST_F(StartupTest, PageBackgroundsCoverThePageArea) {
  for (PictureBox* box : {&window().图片框_b1, &window().图片框_b2, &window().图片框_b4}) {
    EXPECT_TRUE(box->hasPicture());
    EXPECT_EQ(QRect(box->left(), box->top(), box->width(), box->height()), QRect(2, 24, 707, 329));
  }
}

// The icon's rounded square, away from the car and the sign drawn on it.
QRgb iconBackground(const QIcon& icon) { return icon.pixmap(64, 64).toImage().pixel(8, 50) & 0xFFFFFF; }

TEST_F(StartupTest, TheWindowShowsTheProgramIcon) {
  const QIcon icon = widgetOf(window().self())->windowIcon();
  ASSERT_FALSE(icon.isNull());
  // The streamed message prints only when the colour differs, meaning some other icon was shown.
  EXPECT_EQ(iconBackground(icon), 0x1F4E99u) << "not the program's own icon";
}

// Installed, the icon comes from the icon theme by the desktop entry's icon name; without it in
// the theme, the program's own copy.
TEST(ProgramIconTest, ComesFromTheIconThemeWhenInstalledThere) {
  // The search paths and theme name are process-wide, so they are saved here and put back at the
  // end.
  const QStringList searchPaths = QIcon::themeSearchPaths();
  const QString themeName = QIcon::themeName();
  QTemporaryDir themes;
  const QString theme = themes.path() + "/hicolor";
  // A one-directory theme; index.theme must list scalable/apps or the lookup would not search it.
  ASSERT_TRUE(QDir().mkpath(theme + "/scalable/apps"));
  QFile index(theme + "/index.theme");
  ASSERT_TRUE(index.open(QIODevice::WriteOnly));
  index.write(
      "[Icon Theme]\nName=Hicolor\nDirectories=scalable/apps\n\n"
      "[scalable/apps]\nSize=256\nMinSize=1\nMaxSize=512\nType=Scalable\n");
  index.close();
  QIcon::setThemeSearchPaths({themes.path()});
  QIcon::setThemeName("hicolor");
  // An empty name means the lookup fell back to the program's own copy, which still has the same
  // background.
  EXPECT_TRUE(programIcon().name().isEmpty()) << "found in a theme that lacks it";
  EXPECT_EQ(iconBackground(programIcon()), 0x1F4E99u);

  // QUORRIN_SOURCE_DIR must point at the source tree, whose data folder holds the icon file copied
  // into the theme.
  ASSERT_TRUE(QFile::copy(qEnvironmentVariable("QUORRIN_SOURCE_DIR") + "/data/quorrin.svg",
                          theme + "/scalable/apps/quorrin.svg"));
  // The search paths are set again so that the next lookup sees the file just copied in.
  QIcon::setThemeSearchPaths({themes.path()});
  const QIcon installed = programIcon();
  // A theme icon carries the looked-up name, kIconName.
  EXPECT_EQ(installed.name(), QString(kIconName));
  EXPECT_EQ(iconBackground(installed), 0x1F4E99u);
  QIcon::setThemeSearchPaths(searchPaths);
  QIcon::setThemeName(themeName);
}

// Each RunningProgram is scoped so it ends before the variable changes, and the next one reads the
// environment afresh.
TEST(ServiceAddressTest, ComesFromTheEnvironmentOrTheDefault) {
  qunsetenv("QUORRIN_SERVICE_URL");
  {
    RunningProgram program;
    EXPECT_EQ(serviceBaseUrl, "http://127.0.0.1:8808");
  }
  qputenv("QUORRIN_SERVICE_URL", "http://127.0.0.1:9");
  {
    RunningProgram program;
    EXPECT_EQ(serviceBaseUrl, "http://127.0.0.1:9");
  }
  // Unset so that later programs get the default address.
  qunsetenv("QUORRIN_SERVICE_URL");
}

}  // namespace
}  // namespace quorrin::test
