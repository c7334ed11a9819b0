#pragma once
// Reading and changing a control's widget on the window thread, with the value a closing
// window (or a control whose widget has gone) gives instead.
#include "window/control_core.h"
#include "window/window_thread.h"

namespace quorrin {

template <typename Widget, typename Result, typename Read>
Result readWidget(const Control& control, Result fallback, Read read) {
  return onWindowThreadOr(fallback, [&]() -> Result {
    const Widget* widget = widgetAs<Widget>(control);
    return widget != nullptr ? read(*widget) : fallback;
  });
}

template <typename Widget, typename Change>
void changeWidget(const Control& control, Change change) {
  onWindowThreadDo([&] {
    if (Widget* widget = widgetAs<Widget>(control)) change(*widget);
  });
}

}  // namespace quorrin
