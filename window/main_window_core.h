#pragma once
// The Qt side of the main window: the top-level widget that builds every control of the
// definition and routes their Qt signals into the control layer's events.
#include <QWidget>
#include <memory>
#include <vector>

#include "window/control_core.h"
#include "window/main_window.h"

class QTabWidget;

namespace quorrin {

class MainWindowCore : public QWidget {
 public:
  explicit MainWindowCore(WindowBuild build);
  ~MainWindowCore() override;

  // The built control of that name, handed to the member that owns it from now on.
  std::unique_ptr<ControlCore> take(const char* utf8Name);
  std::unique_ptr<ControlCore> takeWindowCore();
  // Called once every member exists: events may flow from here on.
  void bindControls(Control& self);
  // Called first thing when the members are about to go: no event reaches them any more.
  void unbindControls();

  Control* controlAt(std::size_t index) const;
  Control* controlNamed(const char* utf8Name) const;
  QTabWidget& tabs() const { return *tabs_; }

  // Marks the window closing and runs its about-to-be-destroyed event; only the first call acts.
  void closeOnce();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  static constexpr int kFirstPage = 0;
  static constexpr std::size_t kNoParent = static_cast<std::size_t>(-1);

  std::size_t parentOf(std::size_t index) const;
  // The page of 选择夹1 a control shows on (through its parent), or -1 outside the pages.
  int pageOf(std::size_t index) const;
  QWidget* build(std::size_t index);
  QWidget* buildInPlace(std::size_t index);
  // The nearest sibling listed before the control that is built already: the control lies
  // directly beneath it.
  QWidget* builtSiblingAbove(std::size_t index) const;
  void buildRest();
  void fire(std::size_t index, Event event) const;
  void showPage(int page);
  // Tab follows the reading order; Ctrl+Tab and Ctrl+Shift+Tab change the page from anywhere.
  void applyReadingOrder();
  void addPageShortcuts();

  std::vector<std::unique_ptr<ControlCore>> built_;
  std::vector<ControlCore*> cores_;
  std::vector<Control*> controls_;
  std::unique_ptr<ControlCore> windowCore_;
  Control* self_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  bool closed_ = false;
  int currentPage_ = kFirstPage;
  bool restToBuild_ = false;
};

}  // namespace quorrin
