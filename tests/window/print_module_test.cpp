// Printing loads its module at the first print: a module that cannot be loaded fails the print
// with a message that names what was not found and why, and the next print looks again.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "tests/support/print_module.h"
#include "window/quote_sheet.h"

namespace quorrin {
namespace {

QuoteSheet oneLineSheet() {
  QuoteSheet sheet;
  sheet.date = "2026-01-01";
  sheet.ruleSet = "V1.3 规则";
  sheet.planTitles = {"方案1"};
  sheet.rows = {{"落地价", {"100000"}, {true}}};
  return sheet;
}

struct UnloadableCase {
  const char* name;
  const char* module;  // what QUORRIN_PRINT_MODULE names: a file in the test's folder, or a library by name
  bool inFolder;
  const char* why;  // what the message says of it
};

constexpr UnloadableCase kUnloadable[] = {
    {"missing", "quorrin-print.so", true, "No such file or directory"},
    {"not a library", "notes.so", true, "file too short"},
    {"without the print function", "libc.so.6", false, "没有 quorrin_print"},
};

// One test, in this order: a module once loaded stays loaded for the process.
TEST(PrintModule, UnloadableFailsThePrintNamingItAndWhyAndIsLookedForAgain) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QFile notALibrary(folder.filePath("notes.so"));
  ASSERT_TRUE(notALibrary.open(QIODevice::WriteOnly));
  notALibrary.write("not a library\n");
  notALibrary.close();
  const std::string pdf = folder.filePath("sheet.pdf").toStdString();
  answerPrintDialogsWith(pdf);

  for (const UnloadableCase& c : kUnloadable) {
    SCOPED_TRACE(c.name);
    const std::string module = c.inFolder ? folder.filePath(c.module).toStdString() : std::string(c.module);
    const test::PrintModuleNamed named(module);
    const std::string problem = printQuoteSheet(oneLineSheet());
    EXPECT_TRUE(problem.starts_with("打印失败：未能加载打印模块 quorrin-print.so（")) << problem;
    EXPECT_NE(problem.find(module), std::string::npos) << problem;
    EXPECT_NE(problem.find(c.why), std::string::npos) << problem;
    EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));
  }

  const test::PrintModuleNamed found(std::nullopt);
  EXPECT_EQ(printQuoteSheet(oneLineSheet()), "");
  answerPrintDialogsWith({});
  QFile sheet(QString::fromStdString(pdf));
  ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
  EXPECT_TRUE(sheet.read(5) == "%PDF-");
}

}  // namespace
}  // namespace quorrin
