// Preloaded (LD_PRELOAD) into a quorrin that was built or installed without any hook: once the
// whole window is built, it chooses the brand 奥迪, its first series and that series' first model as a
// user does, each list dropped down and its item clicked; waits for the model's details; prints
// what the window shows (its icon too) and closes the window, so that the program ends as it does
// for a user.
// A step that does not happen within kStepLimitMs ends the process with status 3.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QIcon>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kStepLimitMs = 20000;
constexpr int kSpecificationRows = 12;

void say(const QString& line) {
  std::printf("window-probe: %s\n", line.toUtf8().constData());
  std::fflush(stdout);
}

[[noreturn]] void fail(const QString& why) {
  say("FAILED: " + why);
  std::_Exit(3);
}

template <typename Widget>
Widget* widgetNamed(const char* name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* found = top->findChild<Widget*>(QString::fromUtf8(name))) return found;
  }
  return nullptr;
}

// Waits for one thing after another, checked every 50 ms on the window thread, so that the
// program's own start-up and event loop run as they always do.
class Probe : public QObject {
 public:
  struct Step {
    QString awaited;              // what the step waits for, named when it never comes
    std::function<bool()> ready;  // true once it has come
    std::function<void()> act;    // what the user does then
  };

  explicit Probe(std::vector<Step> steps) : QObject(qApp), steps_(std::move(steps)) {
    connect(&ticks_, &QTimer::timeout, this, &Probe::tick);
    ticks_.start(50);
    sinceStep_.start();
  }

 private:
  void tick() {
    if (next_ == steps_.size()) return;
    Step& step = steps_[next_];
    if (!step.ready()) {
      if (sinceStep_.elapsed() > kStepLimitMs)
        fail("no " + step.awaited + " within " + QString::number(kStepLimitMs) + " ms");
      return;
    }
    ++next_;
    sinceStep_.restart();
    step.act();
  }

  std::vector<Step> steps_;
  std::size_t next_ = 0;
  QElapsedTimer sinceStep_;
  QTimer ticks_;
};

// The two steps of choosing from a combo box: drop its list once it has items to choose from,
// then click the item once the list is on screen (and a double click cannot be mistaken).
void chooseFromList(std::vector<Probe::Step>& steps, const char* combo, std::function<int(QComboBox*)> pick) {
  auto opened = std::make_shared<QElapsedTimer>();
  const QString name = QString::fromUtf8(combo);
  steps.push_back({"item to choose in " + name,
                   [combo, pick] {
                     QComboBox* box = widgetNamed<QComboBox>(combo);
                     return box != nullptr && box->isVisible() && box->isEnabled() && pick(box) >= 0;
                   },
                   [combo, opened] {
                     widgetNamed<QComboBox>(combo)->showPopup();
                     opened->start();
                   }});
  steps.push_back({"dropped list of " + name,
                   [combo, opened] {
                     QWindow* list = widgetNamed<QComboBox>(combo)->view()->window()->windowHandle();
                     return list != nullptr && list->isExposed() &&
                            opened->elapsed() > QApplication::doubleClickInterval() + 50;
                   },
                   [combo, pick, name] {
                     QComboBox* box = widgetNamed<QComboBox>(combo);
                     QAbstractItemView* view = box->view();
                     const int index = pick(box);
                     const QModelIndex item = view->model()->index(index, 0);
                     view->scrollTo(item);
                     QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
                     say(name + ": " + box->itemText(index));
                   }});
}

// The first entry after the list's prompt, once the service's entries are in.
int firstEntry(QComboBox* box) { return box->count() > 1 ? 1 : -1; }

void report() {
  const QString hints = widgetNamed<QPlainTextEdit>("编辑框_提示")->toPlainText();
  if (!hints.contains(QString::fromUtf8("车辆信息读取完毕"))) fail("the details did not load: " + hints);
  const QString price = widgetNamed<QLineEdit>("编辑框_价格")->text();
  say("price: " + price);
  QTableWidget* rows = widgetNamed<QTableWidget>("超级列表框1");
  QStringList values;
  for (int row = 0; row < kSpecificationRows; ++row) {
    const QTableWidgetItem* cell = rows->item(row, 1);
    values << (cell != nullptr ? cell->text() : QString());
  }
  say("specifications: " + values.join(" | "));
  if (price.isEmpty() || values.contains(QString())) fail("a value of the model is missing");
  const QIcon icon = rows->window()->windowIcon();
  if (icon.isNull()) fail("the window shows no icon");
  say("window icon: " + (icon.name().isEmpty() ? QStringLiteral("built in") : icon.name()));
  say("model loaded");
}

void startProbe() {
  std::vector<Probe::Step> steps;
  // The last control of the window definition: the whole window is there.
  steps.push_back(
      {"window", [] { return widgetNamed<QWidget>("图片框_b4") != nullptr; }, [] { say("window up"); }});
  chooseFromList(steps, "组合框_品牌",
                 [](QComboBox* box) { return box->findText(QString::fromUtf8(" 奥迪"), Qt::MatchEndsWith); });
  chooseFromList(steps, "组合框_车系", firstEntry);
  chooseFromList(steps, "组合框_车型", firstEntry);
  steps.push_back({"end of the model's details",
                   [] {
                     const QString hints = widgetNamed<QPlainTextEdit>("编辑框_提示")->toPlainText();
                     return hints.contains(QString::fromUtf8("车辆信息读取"));
                   },
                   [] {
                     report();
                     widgetNamed<QComboBox>("组合框_品牌")->window()->close();
                   }});
  new Probe(std::move(steps));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startProbe)
