#pragma once
// The main window definition as data: every control with its kind, parent, page, place, size,
// initial text, font, colours, border and flags, in stacking order parent by parent.
#include <QColor>
#include <QRect>
#include <string>
#include <vector>

#include "window/control_core.h"
#include "window/widgets.h"
#include "window/window_fonts.h"

namespace quorrin {

enum ControlFlag : unsigned {
  readOnly = 1u << 0,
  multiLine = 1u << 1,
  decimalInput = 1u << 2,
  wordWrap = 1u << 3,
  rightAligned = 1u << 4,
  leftAligned = 1u << 5,
  centreAndFitPicture = 1u << 6,
  // A list whose columns are chosen (not its rows) and whose cells wrap their text.
  columnChoice = 1u << 7,
  // Built hidden: a handler shows it.
  startsHidden = 1u << 8,
};

// A list view's column: its header, width in pixels and the alignment of its cells.
struct ListColumn {
  const char* header;  // UTF-8
  int width;
  Qt::Alignment alignment;
};

// One control's row. Its name and kind come from its line of control_list.h.
struct ControlSpec {
  const char* name;  // UTF-8, as the definition writes it
  ControlKind kind;
  const char* parent;  // nullptr: the main window
  int page;            // page of 选择夹1, or -1 for a control outside the pages
  QRect place;         // relative to the parent's client area
  std::string text;    // UTF-8 initial text or caption; the tab control's pages joined by "|"
  FontId font;
  QColor textColour;  // invalid: black
  QColor background;  // invalid: the kind's own
  Border border;
  unsigned flags;
  std::vector<ListColumn> columns = {};  // list views only
};

inline constexpr int kWindowOuterWidth = 720;
inline constexpr int kWindowOuterHeight = 423;
// With no frame drawn by a window manager the client area stands for the whole window: the
// outer size less a fixed frame of 2 pixels on each side and a 20-pixel title bar.
inline constexpr int kWindowClientWidth = 716;
inline constexpr int kWindowClientHeight = 399;
inline constexpr char kWindowCaption[] = "Quorrin V1.3";
inline constexpr char kTabControlName[] = "选择夹1";

const std::vector<ControlSpec>& windowDefinition();

// The controls that take a tab stop, in reading order: the top row left to right, then each page's
// controls top to bottom, its left column before its right. Tab follows this order on every page.
const std::vector<const char*>& readingOrder();

}  // namespace quorrin
