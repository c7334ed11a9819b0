#include "app/startup.h"

#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>

#include "text/codepage.h"
#include "web/tls_trust.h"
#include "window/main_window.h"
#include "window/qt_access.h"
#include "window/shared_state.h"
#include "window/window_thread.h"
#include "window/workers.h"

namespace quorrin {

namespace {

constexpr char kDefaultServiceUrl[] = "http://127.0.0.1:8808";

// A worker's complaint is shown by the window thread while the worker waits.
void showMessageBox(const Text& message) {
  const auto show = [&] {
    QWidget* parent = mainWindowExists() ? windowWidget(mainWindow()) : nullptr;
    QMessageBox box(QMessageBox::NoIcon, QString(), QString::fromStdString(cp936ToUtf8(message)),
                    QMessageBox::Ok, parent);
    box.exec();
  };
  if (onWindowThread()) {
    show();
  } else {
    runBlockingOnWindowThread(show);
  }
}

}  // namespace

void initGlobals() {
  static std::once_flag releaseRegistered;
  std::call_once(releaseRegistered, [] { std::atexit(releaseGlobals); });
  lastResponseText.clear();
  displacementText.clear();
  seatCountText.clear();
  listItems.clear();
  brandIds.clear();
  workerThread = 0;
  const char* url = std::getenv("QUORRIN_SERVICE_URL");
  serviceBaseUrl = url != nullptr && *url != '\0' ? Text(url) : Text(kDefaultServiceUrl);
}

void releaseGlobals() {
  displacementText = Text();
  seatCountText = Text();
  lastResponseText = Text();
  listItems = TextList();
  brandIds = TextList();
}

void installShellWebHooks() { installWebHooks({processPendingEvents, showMessageBox}); }

void trustCaFileFromEnvironment() {
  const char* file = std::getenv("QUORRIN_CA_FILE");
  TlsTrust trust;
  trust.extraCaFile = file != nullptr ? file : "";
  if (!trust.extraCaFile.empty() && !std::ifstream(trust.extraCaFile).is_open()) {
    std::fprintf(stderr, "quorrin: QUORRIN_CA_FILE %s cannot be read; every https request will fail\n",
                 trust.extraCaFile.c_str());
  }
  setTlsTrust(trust);
}

}  // namespace quorrin
