/*
 * Asks the user where to save and writes files whole. chooseFileToSave returns a path answered in
 * advance, when one was given, without going to the window thread; otherwise it opens Qt's save
 * dialog over the main window, if there is one, starting in the documents folder. writeWholeFile
 * refuses an existing path that is not a regular file and writes through QSaveFile, which puts the
 * new file in place only on commit, returning a message for the user on any failure.
 */
#include "window/user_files.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <optional>

#include "window/main_window.h"
#include "window/qt_access.h"
#include "window/window_thread.h"

namespace quorrin {

namespace {

std::optional<std::string> answeredPath;

}  // namespace

void answerSaveDialogsWith(const std::string& path) { answeredPath = path; }

std::string chooseFileToSave(const std::string& title, const std::string& suggestedName,
                             const std::string& filter) {
  if (answeredPath) return *answeredPath;
  return onWindowThreadOr(std::string(), [&] {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QWidget* parent = mainWindowExists() ? windowWidget(mainWindow()) : nullptr;
    return QFileDialog::getSaveFileName(parent, QString::fromStdString(title),
                                        QDir(folder).filePath(QString::fromStdString(suggestedName)),
                                        QString::fromStdString(filter))
        .toStdString();
  });
}

std::string writeWholeFile(const std::string& path, const std::string& bytes) {
  const QString name = QString::fromStdString(path);
  const QFileInfo info(name);
  // Only a regular file is replaced: writing into a FIFO or a device could block or do harm.
  if (info.exists() && !info.isFile())
    return QStringLiteral("%1 不是普通文件，未写入").arg(name).toStdString();
  QSaveFile file(name);
  if (!file.open(QIODevice::WriteOnly)) {
    return QStringLiteral("无法写入 %1（%2）").arg(name, file.errorString()).toStdString();
  }
  // A short write counts as a failure; without commit the unfinished copy is discarded and an
  // existing file is left as it was.
  if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) ||
      !file.commit()) {
    return QStringLiteral("写入 %1 失败（%2）").arg(name, file.errorString()).toStdString();
  }
  return {};
}

}  // namespace quorrin
