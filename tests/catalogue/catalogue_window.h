#pragma once
// The real program's window driven as a user drives the cascade: items chosen from the dropped
// lists, pages switched by their tabs, keys typed; what the window shows read back through the
// control layer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/program.h"
#include "window/main_window.h"
#include "window/shared_state.h"
#include "tests/support/user_input.h"
#include "text/codepage.h"

namespace quorrin::test {

inline Text gbk(const char* utf8) { return cp936(utf8); }

// A list's items as (display text in UTF-8, item value).
using Items = std::vector<std::pair<std::string, int>>;

// One program serves every test of the executable: closing a program cancels the web
// transfers of the whole process for good.
class SharedProgram : public ::testing::Environment {
 public:
  static RunningProgram& get() {
    if (!program) program = std::make_unique<RunningProgram>();
    return *program;
  }
  void TearDown() override {
    if (program) {
      EXPECT_TRUE(waitForWorkers(10000));
    }
    program.reset();
  }

 private:
  static inline std::unique_ptr<RunningProgram> program;
};
inline ::testing::Environment* const kSharedProgram = ::testing::AddGlobalTestEnvironment(new SharedProgram);

class CatalogueWindow : public ::testing::Test {
 protected:
  void startProgram(const std::string& serviceOrigin) {
    SharedProgram::get();
    serviceBaseUrl = serviceOrigin;
    showPage(0);
  }
  void TearDown() override { EXPECT_TRUE(waitForWorkers(10000)); }

  MainWindow& window() { return SharedProgram::get().window(); }

  template <typename Widget>
  static Widget* widget(const char* name) {
    return test::widgetNamed<Widget>(name);
  }
  static void choose(const char* combo, int index) { test::chooseFromList(combo, index); }
  static void showPage(int page) { test::clickPageTab(page); }
  static void typeInto(const char* box, const char* keys) { test::typeOver(box, keys); }

  static void finishWorkers() { ASSERT_TRUE(waitForWorkers(10000)); }

  static Items items(const ComboBox& box) {
    Items shown;
    for (int i = 0; i < box.itemCount(); ++i) shown.emplace_back(cp936ToUtf8(box.itemText(i)), box.itemValue(i));
    return shown;
  }

  // Column 1 of the twelve specification rows, in UTF-8.
  std::vector<std::string> rows() {
    std::vector<std::string> shown;
    for (int row = 0; row < 12; ++row) shown.push_back(cp936ToUtf8(window().超级列表框1.cellText(row, 1)));
    return shown;
  }

  std::string hints() { return cp936ToUtf8(window().编辑框_提示.content()); }
};

}  // namespace quorrin::test
