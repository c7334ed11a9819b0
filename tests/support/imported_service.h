#pragma once
// quorrin-catalogue on a free port over a catalogue the test writes as JSON, imported with drawn
// pictures into a scratch folder; stopped at the end.
#include <gtest/gtest.h>
#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/service_process.h"

namespace quorrin::test {

class ImportedService {
 public:
  // pictures: file names (.png) to draw into the picture folder before the import; options: more
  // arguments for the service, such as --tls-cert FILE --tls-key FILE.
  ImportedService(const std::string& catalogueJson, const std::vector<std::string>& pictures,
                  const std::vector<std::string>& options = {}) {
    for (const std::string& name : pictures) {
      QImage image(64, 48, QImage::Format_RGB32);
      image.fill(QColor(40, 90, 160));
      image.save(path(name).c_str(), "PNG");
    }
    const std::string source = path("catalogue.json");
    std::ofstream(source, std::ios::binary) << catalogueJson;
    const std::string catalogue = path("catalogue.sqlite");
    ServiceProcess import({"import", source, catalogue, "--pictures", folder_.path().toStdString()});
    EXPECT_EQ(import.wait(), 0) << "import failed";

    std::vector<std::string> arguments{"--port", "0", "--catalogue", catalogue};
    arguments.insert(arguments.end(), options.begin(), options.end());
    process_ = std::make_unique<ServiceProcess>(arguments);
    origin_ = process_->origin();
    EXPECT_FALSE(origin_.empty()) << "the service did not start";
  }
  ~ImportedService() {
    if (process_) process_->stop();
  }

  std::string origin() const { return origin_; }

 private:
  std::string path(const std::string& name) const {
    return folder_.filePath(QString::fromStdString(name)).toStdString();
  }

  QTemporaryDir folder_;
  std::unique_ptr<ServiceProcess> process_;
  std::string origin_;
};

}  // namespace quorrin::test
