#pragma once
// The real quorrin-catalogue executable, started by the test on a free port over a catalogue
// imported from JSON written by the test, and stopped at the end.
#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace quorrin::test {

// Starts the service and gives the origin it prints ("http://127.0.0.1:PORT", or "https://" over
// TLS), or "" when it printed none within ten seconds.
inline std::string startService(QProcess& process, const QString& executable, const QStringList& arguments) {
  process.start(executable, arguments);
  const QRegularExpression listening("listening on (https?://127\\.0\\.0\\.1:\\d+)");
  QByteArray output;
  while (process.waitForReadyRead(10000)) {
    output += process.readAllStandardOutput();
    const auto match = listening.match(QString::fromUtf8(output));
    if (match.hasMatch()) return match.captured(1).toStdString();
  }
  return std::string();
}

class ServiceProcess {
 public:
  // pictures: file names (.png) to draw into the picture folder before the import; options: more
  // arguments for the service, such as --tls-cert FILE --tls-key FILE.
  ServiceProcess(const std::string& catalogueJson, const QStringList& pictures, const QStringList& options = {}) {
    const QString executable = QString::fromUtf8(std::getenv("QUORRIN_BINARY_DIR")) + "/service/quorrin-catalogue";
    for (const QString& name : pictures) {
      QImage image(64, 48, QImage::Format_RGB32);
      image.fill(QColor(40, 90, 160));
      image.save(folder_.filePath(name), "PNG");
    }
    QFile source(folder_.filePath("catalogue.json"));
    source.open(QIODevice::WriteOnly);
    source.write(catalogueJson.data(), static_cast<qint64>(catalogueJson.size()));
    source.close();
    const QString catalogue = folder_.filePath("catalogue.sqlite");
    const int imported =
        QProcess::execute(executable, {"import", source.fileName(), catalogue, "--pictures", folder_.path()});
    EXPECT_EQ(imported, 0) << "import failed";

    origin_ = startService(process_, executable, QStringList{"--port", "0", "--catalogue", catalogue} + options);
    EXPECT_FALSE(origin_.empty()) << "the service did not start";
  }
  ~ServiceProcess() {
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }

  std::string origin() const { return origin_; }

 private:
  QTemporaryDir folder_;
  QProcess process_;
  std::string origin_;
};

}  // namespace quorrin::test
