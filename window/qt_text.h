#pragma once
// The one crossing between the program's code-page-936 texts and Qt's strings.
#include <QString>

#include "text/codepage.h"

namespace quorrin {

inline QString toQt(const Text& text) { return QString::fromStdString(cp936ToUtf8(text)); }
inline Text fromQt(const QString& text) { return utf8ToCp936(text.toStdString()); }
// Texts keep "\r\n" line ends; Qt draws a line break for "\n" alone.
inline QString toQtLines(const Text& text) {
  return toQt(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace quorrin
