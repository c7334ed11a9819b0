#include "app/program_icon.h"

namespace quorrin {

QIcon programIcon() {
  QIcon icon = QIcon::fromTheme(QString::fromLatin1(kIconName));
  // Built from data/quorrin.svg, the file the package installs.
  if (icon.isNull()) icon = QIcon(QStringLiteral(":/quorrin/quorrin.svg"));
  return icon;
}

}  // namespace quorrin
