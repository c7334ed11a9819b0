#pragma once
// What poppler's tools (pdfinfo, pdftotext) say of a PDF file: the real reader's view of it.
#include <gtest/gtest.h>
#include <QProcess>
#include <QStringList>

#include <string>

namespace quorrin::test {

// What the tool prints for the file, or a failure naming the tool.
inline std::string popplerOutput(const char* tool, const QStringList& arguments) {
  QProcess process;
  process.start(QString::fromUtf8(tool), arguments);
  if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    ADD_FAILURE() << tool << " failed: " << process.readAllStandardError().toStdString();
    return {};
  }
  return process.readAllStandardOutput().toStdString();
}

// The text of every page, as pdftotext extracts it.
inline std::string pdfText(const std::string& file) {
  return popplerOutput("pdftotext", {QString::fromStdString(file), QStringLiteral("-")});
}

}  // namespace quorrin::test
