#pragma once
// The window's icon and the desktop entry it belongs to.
#include <QIcon>

namespace quorrin {

// The desktop entry's name without ".desktop": task switchers find the entry, and its icon, by it.
inline constexpr char kDesktopEntryName[] = "localhost.quorrin.Quorrin";
// The desktop entry's Icon= name, which the package installs into the hicolor theme.
inline constexpr char kIconName[] = "quorrin";

// The installed icon from the icon theme, else the copy built into the program (a build tree).
QIcon programIcon();

}  // namespace quorrin
