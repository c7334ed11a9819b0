#pragma once
// The real program's window, driven as a user drives it (items chosen from the dropped lists,
// pages switched by their tabs, keys typed, buttons clicked) and read back as it shows itself.
// A test runs either a program of its own or the one every test of the executable shares: closing
// a program cancels the web transfers of the whole process for good, so tests that fetch from a
// service share one.
#include <gtest/gtest.h>
#include <QAbstractButton>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/program.h"
#include "runtime/shared_state.h"
#include "tests/support/user_input.h"
#include "text/codepage.h"
#include "window/main_window.h"

namespace quorrin::test {

inline Text gbk(const char* utf8) { return cp936(utf8); }

// The text an edit box shows.
inline std::string shown(const char* box) { return widgetNamed<QLineEdit>(box)->text().toStdString(); }

// A list's items as (display text in UTF-8, item value).
using Items = std::vector<std::pair<std::string, int>>;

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

class ProgramWindow : public ::testing::Test {
 protected:
  // A program for this test alone, closed at its end. Called again, it closes the program and
  // starts a new one, as a restart.
  void useOwnProgram() {
    own_.reset();
    own_ = std::make_unique<RunningProgram>();
  }
  // The shared program, on the first page, asking the service at serviceOrigin.
  void useSharedProgram(const std::string& serviceOrigin) {
    SharedProgram::get();
    serviceBaseUrl = serviceOrigin;
    showPage(0);
  }
  void TearDown() override {
    EXPECT_TRUE(waitForWorkers(10000));
    own_.reset();
  }

  RunningProgram& program() { return own_ ? *own_ : SharedProgram::get(); }
  MainWindow& window() { return program().window(); }
  // As the user closing the window.
  void closeProgram() { program().close(); }

  template <typename Widget>
  static Widget* widget(const char* name) {
    return widgetNamed<Widget>(name);
  }
  static void choose(const char* combo, int index) { chooseFromList(combo, index); }
  static void showPage(int page) { clickPageTab(page); }
  static void typeInto(const char* box, const char* keys) { typeOver(box, keys); }
  static void click(const char* button) {
    QTest::mouseClick(widgetNamed<QAbstractButton>(button), Qt::LeftButton);
  }
  static void finishWorkers() { ASSERT_TRUE(waitForWorkers(10000)); }

  static Items items(const ComboBox& box) {
    Items shown;
    for (int i = 0; i < box.itemCount(); ++i)
      shown.emplace_back(cp936ToUtf8(box.itemText(i)), box.itemValue(i));
    return shown;
  }

  // Column 1 of the twelve rows of the model's details, in UTF-8.
  std::vector<std::string> rows() {
    std::vector<std::string> shown;
    for (int row = 0; row < 12; ++row) shown.push_back(cp936ToUtf8(window().超级列表框1.cellText(row, 1)));
    return shown;
  }

  std::string hints() { return cp936ToUtf8(window().编辑框_提示.content()); }

 private:
  std::unique_ptr<RunningProgram> own_;
};

}  // namespace quorrin::test
