/*
 * Builds and runs the Qt side of the main window from the window definition. The constructor makes
 * one ControlCore per definition entry, each able to build its widget on demand through
 * buildInPlace; either every widget is built at once, or those on pages up to the first one, with
 * buildRest building the rest after the first paint. MainWindow then takes the cores by name and
 * hands the finished members back through bindControls, after which Qt signals reach the handlers
 * through fire. closeOnce marks the window closed and fires aboutToBeDestroyed once;
 * unbindControls then cuts the signal path.
 */
#include "window/main_window_core.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <cstring>

#include "runtime/closing.h"
#include "window/clipped_text.h"
#include "window/loan_chart.h"
#include "window/qt_text.h"
#include "window/widgets.h"
#include "window/window_definition.h"

namespace quorrin {

namespace {

void setColours(QWidget& widget, const ControlSpec& spec, QPalette::ColorRole textRole,
                QPalette::ColorRole backRole) {
  QPalette shades = widget.palette();
  // Text falls back to black; the background is set only when the definition gives one, otherwise
  // the style's stays.
  shades.setColor(textRole, spec.textColour.isValid() ? spec.textColour : QColor(Qt::black));
  if (spec.background.isValid()) shades.setColor(backRole, spec.background);
  widget.setPalette(shades);
}

// The window's own face: the face of the combo boxes and the tab strip.
constexpr FontId kWindowFace = FontId::plain14;

// Only a face other than the one the widget takes from its parent is set: a font change costs a
// combo box its dropped list and a text control a new layout.
void giveFont(QWidget& widget, FontId font) {
  const QFont face = windowFont(font);
  if (widget.font() != face) widget.setFont(face);
}

Qt::Alignment alignmentOf(const ControlSpec& spec, Qt::Alignment otherwise) {
  // Right alignment wins over left, and left over word wrap: a spec with both alignment flags is
  // right-aligned and vertically centred.
  if (spec.flags & rightAligned) return Qt::AlignRight | Qt::AlignVCenter;
  if (spec.flags & leftAligned) return Qt::AlignLeft | Qt::AlignTop;
  if (spec.flags & wordWrap) return Qt::AlignLeft | Qt::AlignTop;
  return otherwise;
}

QWidget* buildLabel(const ControlSpec& spec, QWidget* parent) {
  auto* label = new LabelWidget(parent);
  setColours(*label, spec, QPalette::WindowText, QPalette::Window);
  label->setWordWrap((spec.flags & wordWrap) != 0);
  label->setAlignment(alignmentOf(spec, Qt::AlignLeft | Qt::AlignVCenter));
  label->setCaption(cp936(spec.text));
  const QColor colour = spec.textColour.isValid() ? spec.textColour : QColor(Qt::black);
  label->setTextColour(colourValue(colour));
  return label;
}

QWidget* buildListView(const ControlSpec& spec, QWidget* parent) {
  // The table starts with no rows and one column per defined column.
  auto* table = new QTableWidget(0, static_cast<int>(spec.columns.size()), parent);
  for (int column = 0; column < table->columnCount(); ++column) {
    const ListColumn& definition = spec.columns[static_cast<std::size_t>(column)];
    // The header item keeps the column's alignment: every cell of the column takes it.
    auto* header = new QTableWidgetItem(toQt(cp936(definition.header)));
    header->setTextAlignment(definition.alignment);
    table->setHorizontalHeaderItem(column, header);
    table->setColumnWidth(column, definition.width);
  }
  table->verticalHeader()->hide();
  // Report-view rows: the font's own height and a little room, as the platform's list draws them.
  table->verticalHeader()->setMinimumSectionSize(1);
  // Rows are the font's pixel size plus 3, so a 14-pixel font gives 17-pixel rows; the minimum of
  // 1 lets rows go below the style's own minimum.
  table->verticalHeader()->setDefaultSectionSize(windowFont(spec.font).pixelSize() + 3);
  table->horizontalHeader()->setSectionsClickable(false);
  table->horizontalHeader()->setHighlightSections(false);
  table->horizontalHeader()->setStretchLastSection(false);
  table->setSortingEnabled(false);
  table->setShowGrid(true);
  table->setWordWrap(false);
  // A list is one tab stop: Tab leaves it instead of walking its cells.
  table->setTabKeyNavigation(false);
  // A column-choice list lets the user pick columns: clickable headers, wrapped text and per-pixel
  // scrolling for the tall rows wrapping makes.
  if (spec.flags & columnChoice) {
    table->setWordWrap(true);
    table->setSelectionBehavior(QAbstractItemView::SelectColumns);
    table->horizontalHeader()->setSectionsClickable(true);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  } else {
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
  }
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  table->setLineWidth(1);
  QPalette shades = table->palette();
  // Base and text colours are set as given, without the black default that setColours applies.
  shades.setColor(QPalette::Base, spec.background);
  shades.setColor(QPalette::Text, spec.textColour);
  // The selection is not shown while the list lacks the focus.
  shades.setColor(QPalette::Inactive, QPalette::Highlight, spec.background);
  shades.setColor(QPalette::Inactive, QPalette::HighlightedText, spec.textColour);
  table->setPalette(shades);
  return table;
}

// Starts on today's date; only the user's changes reach the handler (setDate from code blocks them).
QWidget* buildDateBox(const ControlSpec& spec, QWidget* parent, const std::function<void()>& changed) {
  auto* date = new QDateEdit(QDate::currentDate(), parent);
  date->setDateRange(QDate(kFirstDateYear, 1, 1), QDate(kLastDateYear, 12, 31));
  date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  date->setCalendarPopup(true);
  date->setAlignment(Qt::AlignCenter);
  setColours(*date, spec, QPalette::Text, QPalette::Base);
  // Every date change is passed on; the text-changed event is fired through the given callback.
  QObject::connect(date, &QDateEdit::dateChanged, date, [changed] { changed(); });
  return date;
}

}  // namespace

MainWindowCore::MainWindowCore(WindowBuild build)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
  beginWindowGeneration();
  setWindowTitle(toQt(cp936(kWindowCaption)));
  // The client area is fixed; the user cannot resize the window.
  setFixedSize(kWindowClientWidth, kWindowClientHeight);
  // The combo boxes and the tab strip take their face from the window instead of by a font
  // change, which would make each box's dropped list at once.
  setFont(windowFont(kWindowFace));
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    // Centres the outer frame on the primary screen: a 1920-pixel-wide screen and an
    // 800-pixel-wide window give x = 560. Without a screen the position is left to Qt.
    move(area.x() + (area.width() - kWindowOuterWidth) / 2,
         area.y() + (area.height() - kWindowOuterHeight) / 2);
  }
  windowCore_ = std::make_unique<ControlCore>(this);

  const std::vector<ControlSpec>& definition = windowDefinition();
  built_.resize(definition.size());
  cores_.resize(definition.size());
  // Empty until bindControls, so events fired during construction reach no handler.
  controls_.assign(definition.size(), nullptr);
  for (std::size_t i = 0; i < definition.size(); ++i) {
    built_[i] =
        std::make_unique<ControlCore>(definition[i].kind, this, [this, i] { return buildInPlace(i); });
    // cores_ keeps a plain pointer that stays valid after take moves the owning pointer out of
    // built_.
    cores_[i] = built_[i].get();
    // Recorded before any widget exists, so buildInPlace shows or hides the widget correctly when
    // it is built.
    cores_[i]->hidden = (definition[i].flags & startsHidden) != 0;
  }
  for (std::size_t i = 0; i < definition.size(); ++i) {
    // Asking a core for its widget builds it, and its parent first.
    if (build == WindowBuild::whole || pageOf(i) <= kFirstPage) cores_[i]->widget();
  }
  restToBuild_ = build != WindowBuild::whole;
  addPageShortcuts();
  // Reading order needs every widget to exist, since it finds them by object name; when some are
  // deferred, buildRest applies it instead.
  if (!restToBuild_) applyReadingOrder();
}

MainWindowCore::~MainWindowCore() = default;

std::size_t MainWindowCore::parentOf(std::size_t index) const {
  const std::vector<ControlSpec>& definition = windowDefinition();
  // A parent is looked up only among earlier entries; a parent listed later, or not at all, leaves
  // the control on the window itself.
  for (std::size_t i = 0; definition[index].parent != nullptr && i < index; ++i) {
    if (std::strcmp(definition[i].name, definition[index].parent) == 0) return i;
  }
  return kNoParent;
}

int MainWindowCore::pageOf(std::size_t index) const {
  const int page = windowDefinition()[index].page;
  const std::size_t parent = parentOf(index);
  // A control with a negative page takes its nearest ancestor's page; a top-level control keeps
  // its negative page.
  return page >= 0 || parent == kNoParent ? page : pageOf(parent);
}

// Built on the window when it is asked for, in its place among the built siblings (those listed
// first lie on top) and shown when its page is.
QWidget* MainWindowCore::buildInPlace(std::size_t index) {
  // Once the window is closing, nothing more is built and the caller gets nullptr.
  if (closed_) return nullptr;
  QWidget* widget = build(index);
  // Earlier-listed siblings lie on top, so the new widget goes just below the nearest earlier one
  // already built; with none, it goes on top of all.
  if (QWidget* above = builtSiblingAbove(index)) {
    widget->stackUnder(above);
  } else {
    widget->raise();
  }
  const std::vector<ControlSpec>& definition = windowDefinition();
  const int page = definition[index].page;
  widget->setProperty(kPageProperty, page);
  // Visible when it has no page of its own, or its page is current and it is not hidden; a page-2
  // control built while page 0 shows stays hidden until showPage(2).
  widget->setVisible(page < 0 || (page == currentPage_ && !cores_[index]->hidden));
  return widget;
}

QWidget* MainWindowCore::builtSiblingAbove(std::size_t index) const {
  // Walks back from index - 1 to 0; the post-decrement test stops before the unsigned index can
  // wrap.
  for (std::size_t i = index; i-- > 0;) {
    if (parentOf(i) == parentOf(index) && cores_[i] != nullptr && cores_[i]->built())
      return cores_[i]->widget();
  }
  return nullptr;
}

void MainWindowCore::buildRest() {
  for (ControlCore* core : cores_) {
    // Building is skipped for cores already released by unbindControls.
    if (core != nullptr) core->widget();
  }
  applyReadingOrder();
}

void MainWindowCore::applyReadingOrder() {
  QWidget* before = nullptr;
  for (const char* name : readingOrder()) {
    auto* widget = findChild<QWidget*>(QString::fromUtf8(name));
    // Names not found as widgets are skipped without breaking the chain.
    if (widget == nullptr) continue;
    if (before != nullptr) setTabOrder(before, widget);
    before = widget;
  }
}

void MainWindowCore::addPageShortcuts() {
  const auto turnPage = [this](int step) {
    // Before the tab control is built, or once the window is closing, the keys do nothing.
    if (tabs_ == nullptr || closed_) return;
    const int count = tabs_->count();
    // Wraps both ways: with 3 pages, a step of -1 from page 0 gives (0 - 1 + 3) % 3 = 2.
    tabs_->setCurrentIndex((tabs_->currentIndex() + step + count) % count);
  };
  for (const QKeySequence& keys :
       {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)}) {
    QObject::connect(new QShortcut(keys, this), &QShortcut::activated, this, [turnPage] { turnPage(1); });
  }
  // Shift+Tab can arrive as Backtab, so each form is bound for turning back.
  for (const QKeySequence& keys :
       {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::Key_Backtab),
        QKeySequence(Qt::CTRL | Qt::Key_PageUp)}) {
    QObject::connect(new QShortcut(keys, this), &QShortcut::activated, this, [turnPage] { turnPage(-1); });
  }
}

bool MainWindowCore::event(QEvent* event) {
  // Only the first paint schedules the rest: the flag is cleared before anything else.
  if (event->type() == QEvent::Paint && restToBuild_) {
    restToBuild_ = false;
    // After this paint has reached the screen.
    QTimer::singleShot(0, this, [this] { buildRest(); });
  }
  return QWidget::event(event);
}

QWidget* MainWindowCore::build(std::size_t index) {
  const ControlSpec& spec = windowDefinition()[index];
  const std::size_t parentIndex = parentOf(index);
  // Getting the parent's widget builds the parent first when it is not built yet.
  QWidget* parent = parentIndex == kNoParent ? this : cores_[parentIndex]->widget();

  QWidget* widget = nullptr;
  switch (spec.kind) {
    case ControlKind::timer: {
      auto* timer = new TimerWidget(parent);
      QObject::connect(&timer->timer, &QTimer::timeout, this,
                       [this, index] { fire(index, Event::periodic); });
      widget = timer;
      break;
    }
    case ControlKind::tabControl: {
      auto* tabs = new QTabWidget(parent);
      // Its own face before the captions: measured in another face first, they would load that face
      // for nothing.
      giveFont(*tabs, spec.font);
      // Each part of the text split at '|' becomes a tab: "A|B|C" gives three tabs. The tab pages
      // are empty widgets; page controls are shown and hidden by showPage.
      for (const QString& page : QString::fromStdString(spec.text).split(u'|'))
        tabs->addTab(new QWidget, toQt(cp936(page.toStdString())));
      tabs->tabBar()->setFocusPolicy(Qt::NoFocus);
      QObject::connect(tabs, &QTabWidget::currentChanged, this, [this, index](int page) {
        // The page is shown first, so the handler finds its controls built and visible.
        showPage(page);
        fire(index, Event::pageChanged);
      });
      // Kept for the page-turning shortcuts.
      tabs_ = tabs;
      widget = tabs;
      break;
    }
    case ControlKind::label:
      widget = buildLabel(spec, parent);
      break;
    case ControlKind::editBox: {
      // A multi-line box takes only its colours here.
      if (spec.flags & multiLine) {
        auto* hint = new HintEditWidget(parent);
        setColours(*hint, spec, QPalette::Text, QPalette::Base);
        widget = hint;
        break;
      }
      auto* edit = new LineEditWidget(parent, spec.border, (spec.flags & decimalInput) != 0);
      setColours(*edit, spec, QPalette::Text, QPalette::Base);
      edit->setAlignment(alignmentOf(spec, Qt::AlignCenter));
      edit->setReadOnly((spec.flags & readOnly) != 0);
      edit->setText(toQt(cp936(spec.text)));
      // textEdited comes only from the user's typing, not from setText, so code writing the text
      // does not fire through this connection.
      QObject::connect(edit, &QLineEdit::textEdited, this,
                       [this, index] { fire(index, Event::textChanged); });
      widget = edit;
      break;
    }
    case ControlKind::comboBox: {
      auto* combo = new ComboBoxWidget(parent);
      setColours(*combo, spec, QPalette::Text, QPalette::Base);
      // The user's choice runs its handler after the list has closed, as a step of its own.
      QObject::connect(combo, &QComboBox::activated, this, [this, index] {
        // Queued, so the handler runs after the dropped list has closed.
        QMetaObject::invokeMethod(
            this, [this, index] { fire(index, Event::listItemSelected); }, Qt::QueuedConnection);
      });
      widget = combo;
      break;
    }
    case ControlKind::listView:
      widget = buildListView(spec, parent);
      break;
    case ControlKind::pictureBox:
      widget = new PictureWidget(parent, (spec.flags & centreAndFitPicture) != 0, spec.border);
      break;
    case ControlKind::radioButton: {
      auto* radio = new QRadioButton(toQt(cp936(spec.text)), parent);
      // Fills its background, so the palette's window colour shows behind the button.
      radio->setAutoFillBackground(true);
      radio->setStyle(radioButtonStyle());
      setColours(*radio, spec, QPalette::WindowText, QPalette::Window);
      QObject::connect(radio, &QRadioButton::clicked, this, [this, index] { fire(index, Event::clicked); });
      widget = radio;
      break;
    }
    case ControlKind::groupBox:
      widget = new QGroupBox(toQt(cp936(spec.text)), parent);
      break;
    case ControlKind::button: {
      auto* button = new QPushButton(toQt(cp936(spec.text)), parent);
      // Pressing Enter elsewhere in the window does not press this button.
      button->setAutoDefault(false);
      QObject::connect(button, &QPushButton::clicked, this, [this, index] { fire(index, Event::clicked); });
      widget = button;
      break;
    }
    case ControlKind::chart:
      widget = new ChartWidget(parent);
      break;
    case ControlKind::checkBox: {
      auto* check = new QCheckBox(toQt(cp936(spec.text)), parent);
      setColours(*check, spec, QPalette::WindowText, QPalette::Window);
      QObject::connect(check, &QCheckBox::clicked, this, [this, index] { fire(index, Event::clicked); });
      widget = check;
      break;
    }
    case ControlKind::dateBox:
      widget = buildDateBox(spec, parent, [this, index] { fire(index, Event::textChanged); });
      break;
    case ControlKind::window:
      break;
  }
  // Object names match the definition's names; applyReadingOrder finds widgets by them.
  widget->setObjectName(QString::fromUtf8(spec.name));
  showClippedTextAsToolTip(*widget);
  widget->setGeometry(spec.place);
  giveFont(*widget, spec.font);
  // Only these kinds take the focus by Tab or click; labels, pictures, charts, tabs and the rest
  // never do.
  const bool tabStop = spec.kind == ControlKind::editBox || spec.kind == ControlKind::comboBox ||
                       spec.kind == ControlKind::radioButton || spec.kind == ControlKind::listView ||
                       spec.kind == ControlKind::checkBox || spec.kind == ControlKind::dateBox ||
                       spec.kind == ControlKind::button;
  widget->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::NoFocus);
  return widget;
}

std::unique_ptr<ControlCore> MainWindowCore::take(const char* utf8Name) {
  const std::vector<ControlSpec>& definition = windowDefinition();
  for (std::size_t i = 0; i < definition.size(); ++i) {
    // Moves the core out, so a second take of the same name gives nullptr.
    if (std::strcmp(definition[i].name, utf8Name) == 0) return std::move(built_[i]);
  }
  return nullptr;
}

std::unique_ptr<ControlCore> MainWindowCore::takeWindowCore() { return std::move(windowCore_); }

void MainWindowCore::bindControls(Control& self) {
  self_ = &self;
  // Each control's slot takes its core's owner, the member that fire must reach.
  for (std::size_t i = 0; i < cores_.size(); ++i) controls_[i] = cores_[i]->owner;
}

void MainWindowCore::unbindControls() {
  self_ = nullptr;
  // With the controls and cores gone, fire, showPage and buildRest find nothing while Qt takes the
  // widgets down.
  controls_.assign(controls_.size(), nullptr);
  // The cores go with their members; a signal Qt sends while it takes the widgets down finds none.
  cores_.assign(cores_.size(), nullptr);
}

Control* MainWindowCore::controlAt(std::size_t index) const {
  // An out-of-range index gives nullptr, so fire does nothing.
  return index < controls_.size() ? controls_[index] : nullptr;
}

Control* MainWindowCore::controlNamed(const char* utf8Name) const {
  const std::vector<ControlSpec>& definition = windowDefinition();
  for (std::size_t i = 0; i < definition.size(); ++i) {
    // Gives nullptr before bindControls and after unbindControls, as well as for an unknown name.
    if (std::strcmp(definition[i].name, utf8Name) == 0) return controls_[i];
  }
  return nullptr;
}

void MainWindowCore::fire(std::size_t index, Event event) const {
  // With no bound control, the event is dropped.
  if (Control* control = controlAt(index)) fireEvent(*control, event);
}

// The controls of the page are built now if they have not been yet.
void MainWindowCore::showPage(int page) {
  // Recorded first, since buildInPlace reads it when this loop builds controls of the page.
  currentPage_ = page;
  const std::vector<ControlSpec>& definition = windowDefinition();
  for (std::size_t i = 0; i < definition.size(); ++i) {
    ControlCore* core = cores_[i];
    // Skipped: controls without a page, released cores, and unbuilt controls of other pages;
    // unbuilt controls of the shown page are built here.
    if (definition[i].page < 0 || core == nullptr || (definition[i].page != page && !core->built())) continue;
    // Turning from page 0 to 1 hides the built page-0 controls and shows page 1's, except those
    // set hidden.
    if (QWidget* widget = core->widget()) widget->setVisible(definition[i].page == page && !core->hidden);
  }
}

void MainWindowCore::closeOnce() {
  // A close event followed by the destructor fires aboutToBeDestroyed only once.
  if (closed_) return;
  closed_ = true;
  beginWindowClosing();
  // Before bindControls or after unbindControls, no event is fired.
  if (self_ != nullptr) fireEvent(*self_, Event::aboutToBeDestroyed);
}

void MainWindowCore::closeEvent(QCloseEvent* event) {
  closeOnce();
  // Accepting lets the window close.
  event->accept();
}

}  // namespace quorrin
