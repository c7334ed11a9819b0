/*
 * Prepares process-wide state before the window exists. initGlobals resets the shared globals and
 * checks QUORRIN_SERVICE_URL, trustCaFileFromEnvironment checks QUORRIN_CA_FILE, and
 * installShellWebHooks gives the web access its event pump and message box. Each refused setting
 * is written to standard error through refuse, and its hint line is collected in refusedHints.
 * refusedSettingHints hands that collection back. initGlobals clears it, so initGlobals must run
 * before the CA check for that check's hint to survive.
 */
#include "app/startup.h"

#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "runtime/shared_state.h"
#include "runtime/workers.h"
#include "text/codepage.h"
#include "web/regular_file.h"
#include "web/service_address.h"
#include "web/tls_trust.h"
#include "window/main_window.h"
#include "window/qt_access.h"
#include "window/window_thread.h"

namespace quorrin {

namespace {

// Used when QUORRIN_SERVICE_URL is unset or empty.
constexpr char kDefaultServiceUrl[] = "http://127.0.0.1:8808";

// The hint lines of the settings refused since initGlobals last ran.
Text refusedHints;

// A setting's value as it can stand in one line of standard error: control bytes as \xNN, and
// no more than a line's worth of it.
std::string printable(const std::string& value) {
  constexpr std::size_t kShown = 200;
  std::string shown;
  for (const char c : value.substr(0, kShown)) {
    const auto byte = static_cast<unsigned char>(c);
    // Control bytes and DEL become four-character escapes, so a value holding a newline or a tab
    // stays on one line; a tab byte prints as \x09.
    if (byte < 0x20 || byte == 0x7F) {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      shown += escape;
    } else {
      shown += c;
    }
  }
  // Only the first 200 bytes are shown, and the ellipsis marks that more were dropped.
  if (value.size() > kShown) shown += "...";
  return shown;
}

void refuse(const char* setting, const std::string& value, const std::string& why, const char* consequence,
            const Text& hint) {
  // Standard error gets the setting, its printable value, the reason and the consequence on one
  // line, while the hint is kept for the hint box.
  std::fprintf(stderr, "quorrin: %s \"%s\" is refused: %s; %s\n", setting, printable(value).c_str(),
               why.c_str(), consequence);
  refusedHints += hint;
}

struct AddressFaultTexts {
  const char* why;   // for standard error
  const char* hint;  // for the hint box, UTF-8
};

AddressFaultTexts addressFaultTexts(ServiceAddressFault fault) {
  switch (fault) {
    case ServiceAddressFault::none:
      break;
    case ServiceAddressFault::tooLong:
      return {"it is longer than 2048 bytes", "过长"};
    case ServiceAddressFault::controlCharacter:
      return {"it holds a control character", "含控制字符"};
    case ServiceAddressFault::scheme:
      return {"its scheme is not http:// or https://", "须以 http:// 或 https:// 开头"};
    case ServiceAddressFault::credentials:
      return {"it holds a user name or password", "不能含用户名或密码"};
    case ServiceAddressFault::noHost:
      return {"it names no host", "缺少主机名"};
    case ServiceAddressFault::hostCharacters:
      return {"its host holds a character no host name has", "主机名含无效字符"};
    case ServiceAddressFault::port:
      return {"its port is not a number from 0 to 65535", "端口须为 0 到 65535 的数字"};
    case ServiceAddressFault::pathQueryFragment:
      return {"it has a path, query or fragment (give the scheme, host and port alone)",
              "只能含协议、主机和端口"};
  }
  // Reached only for none, which refuse is never called with, since initGlobals returns before
  // that.
  return {"", ""};
}

const char* caFileFaultHint(RegularFile::Fault fault) {
  switch (fault) {
    case RegularFile::Fault::none:
      break;
    case RegularFile::Fault::cannotOpen:
      return "无法打开";
    case RegularFile::Fault::notRegular:
      return "不是普通文件";
    case RegularFile::Fault::tooLarge:
      return "过大";
    case RegularFile::Fault::cannotRead:
      return "无法读取";
  }
  return "";
}

// A worker's complaint is shown by the window thread while the worker waits.
void showMessageBox(const Text& message) {
  // The lambda captures by reference, which holds because the worker waits in
  // runBlockingOnWindowThread until the box is dismissed.
  const auto show = [&] {
    // Without a main window the box has no parent.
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
  // call_once keeps repeated runs of initGlobals from registering releaseGlobals more than once.
  static std::once_flag releaseRegistered;
  std::call_once(releaseRegistered, [] { std::atexit(releaseGlobals); });
  lastResponseText.clear();
  displacementText.clear();
  seatCountText.clear();
  listItems.clear();
  brandIds.clear();
  workerThread = 0;
  refusedHints.clear();
  const char* url = std::getenv("QUORRIN_SERVICE_URL");
  // An empty value counts as unset.
  const Text address = url != nullptr && *url != '\0' ? Text(url) : Text(kDefaultServiceUrl);
  const ServiceAddressFault fault = serviceAddressFault(address);
  if (fault == ServiceAddressFault::none) {
    serviceBaseUrl = serviceAddressBase(address);
    return;
  }
  // An empty serviceBaseUrl is what keeps catalogue requests from leaving the program.
  serviceBaseUrl.clear();
  const AddressFaultTexts texts = addressFaultTexts(fault);
  refuse("QUORRIN_SERVICE_URL", address, texts.why, "the catalogue is not asked, typed prices still work",
         utf8ToCp936(std::string("服务地址 QUORRIN_SERVICE_URL 有误（") + texts.hint +
                     "），车型数据不可用\r\n"));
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
  // An unset variable leaves extraCaFile empty, so only the system store is trusted and nothing is
  // checked.
  trust.extraCaFile = file != nullptr ? file : "";
  setTlsTrust(trust);
  if (trust.extraCaFile.empty()) return;
  // Reading is only a check here: the trust was already set above, so a bad file stays in force
  // and makes https requests fail.
  const RegularFile read = readRegularFile(trust.extraCaFile, kLargestCaFile);
  // A file read without fault but with no content counts as empty, which gets its own reason and
  // hint.
  const bool empty = read.fault == RegularFile::Fault::none && read.content.empty();
  if (read.fault == RegularFile::Fault::none && !empty) return;
  refuse("QUORRIN_CA_FILE", trust.extraCaFile,
         empty ? "it is empty" : "it " + regularFileFault(read, kLargestCaFile),
         "every https request will fail",
         utf8ToCp936(std::string("证书文件 QUORRIN_CA_FILE 不可用（") +
                     (empty ? "为空" : caFileFaultHint(read.fault)) + "），https 请求都将失败\r\n"));
}

Text refusedSettingHints() { return refusedHints; }

}  // namespace quorrin
