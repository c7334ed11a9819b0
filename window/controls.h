#pragma once
// The control layer: one small class per control kind, offering exactly the operations the
// handlers use, with Qt kept inside. Every operation may be called from any thread: off the
// window thread it is carried out on the window thread while the caller waits, and the events
// it fires run there before it returns. Once the window is closing, calls from workers do
// nothing and reads give empty values.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "text/calendar_date.h"
#include "text/text.h"

namespace quorrin {

enum class Event {
  created,
  aboutToBeDestroyed,
  periodic,
  pageChanged,
  textChanged,
  listItemSelected,
  clicked
};
using Handler = void (*)();

class ControlCore;  // the Qt side of a control

class Control {
 public:
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control();

  int left() const;
  int top() const;
  int width() const;
  int height() const;
  void move(int left, int top, int width, int height);
  void setDisabled(bool disabled);
  bool isDisabled() const;
  // A hidden control stays hidden when its page is shown, until it is shown again.
  void setHidden(bool hidden);
  bool isHidden() const;
  // Shown on hovering (empty: none); a text the control clips is shown instead while it is.
  void setToolTip(const Text& text);
  Text toolTip() const;

  explicit Control(std::unique_ptr<ControlCore> core);
  ControlCore& core() const { return *core_; }

 private:
  std::unique_ptr<ControlCore> core_;
};

class EditBox : public Control {
 public:
  using Control::Control;
  Text content() const;
  // Fires text-changed exactly once, even when the text does not change.
  void setContent(const Text& text);
  // Caret to the end, scrolled into view, text inserted; fires text-changed once.
  void appendText(const Text& text);
  // red + 256 * green + 65536 * blue; fires nothing.
  void setBackgroundColour(std::uint32_t colour);
  std::uint32_t backgroundColour() const;
  // Whether the user has typed into the box since code last wrote its content.
  bool typedByUser() const;
};

class Label : public Control {
 public:
  using Control::Control;
  Text caption() const;
  void setCaption(const Text& text);
  // red + 256 * green + 65536 * blue
  void setTextColour(std::uint32_t colour);
  std::uint32_t textColour() const;
};

class ComboBox : public Control {
 public:
  using Control::Control;
  void clear();
  // Index of the new item, or -1 when it could not be added.
  int addItem(const Text& text, std::int32_t value);
  int itemCount() const;
  // -1 outside the list.
  std::int32_t itemValue(int index) const;
  // Empty outside the list.
  Text itemText(int index) const;
  // -1 for none.
  int currentSelection() const;
  // Above the last selects the last, below -1 selects nothing; fires no event.
  void setCurrentSelection(int index);
  // The closed box's face: red + 256 * green + 65536 * blue, or the style's own for none;
  // fires nothing.
  void setFaceColour(std::optional<std::uint32_t> colour);
  std::uint32_t faceColour() const;
};

class ListView : public Control {
 public:
  using Control::Control;
  // Appends when position is negative (or past the end); returns the new row's index.
  int insertRow(int position, const Text& text);
  void setCellText(int row, int column, const Text& text);
  Text cellText(int row, int column) const;
  int rowCount() const;
  void deleteAllRows();
  void setColumnHeader(int column, const Text& text);
  Text columnHeader(int column) const;
  void setColumnHidden(int column, bool hidden);
  // A marked cell stands out (bold on a light green ground): the best value of its row.
  void setCellMarked(int row, int column, bool marked);
  bool cellMarked(int row, int column) const;
  // The column of the current cell, -1 for none.
  int currentColumn() const;
  // Each row as tall as its tallest wrapped cell (lists whose cells wrap).
  void fitRowsToText();
};

class PictureBox : public Control {
 public:
  using Control::Control;
  // No picture when the bytes are not recognised.
  void setPicture(const ByteArray& bytes);
  bool hasPicture() const;
};

class TabControl : public Control {
 public:
  using Control::Control;
  int currentPage() const;
};

class Timer : public Control {
 public:
  using Control::Control;
  // Negative counts as 0; the current value changes nothing; a new value above 0 restarts the
  // count; 0 stops.
  void setPeriod(int milliseconds);
  int period() const;
};

class RadioButton : public Control {
 public:
  using Control::Control;
  bool isChecked() const;
  // Checking clears the other buttons of the group; fires no clicked event.
  void setChecked(bool checked);
  Text caption() const;
  void setCaption(const Text& text);
};

// A check box: clicking it fires clicked; setting it from code fires nothing.
class CheckBox : public Control {
 public:
  using Control::Control;
  bool isChecked() const;
  void setChecked(bool checked);
};

// A date box: the user's change of date fires text-changed; setting it from code fires nothing.
// It starts on today's date by the machine's clock; dates outside 2000 to 2099 are refused.
class DateBox : public Control {
 public:
  using Control::Control;
  CalendarDate date() const;
  void setDate(CalendarDate date);
};

class GroupBox : public Control {
 public:
  using Control::Control;
};

class Button : public Control {
 public:
  using Control::Control;
  Text caption() const;
  void setCaption(const Text& text);
  // A short message in a balloon at the button, kept until the next one (what it answered).
  void showNote(const Text& text);
  Text note() const;
};

// One period of a loan: what it repays of the loan and what it pays in interest, in yuan.
struct ChartPeriod {
  double principal;
  double interest;
};

// Principal and interest of every period, stacked.
class Chart : public Control {
 public:
  using Control::Control;
  void setPeriods(const std::vector<ChartPeriod>& periods);
  int periodCount() const;
};

// Event wiring: each control has at most one handler per event; a redirected control runs its
// target's handler (chains followed); a missing handler runs nothing, and attaching nullptr
// removes one.
void attachHandler(Control& control, Event event, Handler handler);
// Both controls of the same kind; otherwise nothing changes and false is returned.
bool redirectEvents(Control& source, Control& target);
// Runs the handler that an event of this control leads to (nothing when there is none).
void fireEvent(Control& control, Event event);

}  // namespace quorrin
