#pragma once
// A day of the calendar, as the date box shows it and the rules compare it.
#include <compare>

namespace quorrin {

struct CalendarDate {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 31
  friend constexpr auto operator<=>(const CalendarDate&, const CalendarDate&) = default;
};

}  // namespace quorrin
