#pragma once
// Points the window's lookup of the print module at one file (or, given nothing, lets it look
// where it always does) for as long as this lives.
#include <cstdlib>
#include <optional>
#include <string>

#include "window/print_module.h"

namespace quorrin::test {

class PrintModuleNamed {
 public:
  explicit PrintModuleNamed(const std::optional<std::string>& file) {
    if (file)
      setenv(kPrintModuleVariable, file->c_str(), 1);
    else
      unsetenv(kPrintModuleVariable);
  }
  ~PrintModuleNamed() { unsetenv(kPrintModuleVariable); }
  PrintModuleNamed(const PrintModuleNamed&) = delete;
  PrintModuleNamed& operator=(const PrintModuleNamed&) = delete;
};

}  // namespace quorrin::test
