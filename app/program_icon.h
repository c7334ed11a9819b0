#pragma once
// The window's icon and the desktop entry it belongs to.
#include <QIcon>
#include <QWidget>

namespace quorrin {

// The desktop entry's name without ".desktop": task switchers find the entry, and its icon, by it.
inline constexpr char kDesktopEntryName[] = "localhost.quorrin.Quorrin";
// The desktop entry's Icon= name, which the package installs into the hicolor theme.
inline constexpr char kIconName[] = "quorrin";

// The installed icon from the icon theme, else the copy built into the program (a build tree).
QIcon programIcon();

// Gives the window programIcon(): at once, or right after the window's first paint, so that
// looking it up and loading the SVG icon engine cost the first paint nothing (the title bar and
// the task switcher take up the change).
void giveWindowItsIcon(QWidget& window, bool afterFirstPaint);

}  // namespace quorrin
