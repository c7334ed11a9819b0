#include "window/print_module.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <vector>

namespace quorrin {

namespace {

// The last part of dlerror() is why; its file names say where.
std::string openProblem(const std::string& tried) {
  const char* why = dlerror();
  return why != nullptr ? std::string(why) : tried + ": 无法加载";
}

// Where to look, in order: the named file alone, or the private folder then the search path.
std::vector<std::string> candidates() {
  if (const char* named = std::getenv(kPrintModuleVariable); named != nullptr && *named != '\0')
    return {named};
  std::vector<std::string> places;
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error)
    places.push_back((program.parent_path() / QUORRIN_PRINT_MODULE_DIR / kPrintModuleFileName)
                         .lexically_normal()
                         .string());
  places.emplace_back(kPrintModuleFileName);
  return places;
}

LoadedPrintModule load() {
  std::string problems;
  for (const std::string& place : candidates()) {
    void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      problems += (problems.empty() ? "" : "；") + openProblem(place);
      continue;
    }
    // The module stays loaded for the rest of the process, as its Qt classes do.
    if (auto print = reinterpret_cast<PrintFunction>(dlsym(module, kPrintFunctionName)); print != nullptr)
      return {print, {}};
    problems += (problems.empty() ? "" : "；") + place + " 没有 " + kPrintFunctionName;
  }
  return {nullptr, "未能加载打印模块 " + std::string(kPrintModuleFileName) + "（" + problems + "）"};
}

}  // namespace

LoadedPrintModule printModule() {
  static std::mutex lock;
  static LoadedPrintModule loaded;
  const std::lock_guard<std::mutex> guard(lock);
  if (loaded.print == nullptr) loaded = load();
  return loaded;
}

}  // namespace quorrin
