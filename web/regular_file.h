#pragma once
// Reading a file that a setting names. It is opened without blocking, so that a named pipe or a
// device never holds the program up, and read only when it is a regular file within a size bound.
#include <cstddef>
#include <string>

namespace quorrin {

struct RegularFile {
  enum class Fault { none, cannotOpen, notRegular, tooLarge, cannotRead };
  Fault fault = Fault::none;
  int error = 0;        // errno of a failed open or read
  std::string content;  // the whole file when fault is none
};

RegularFile readRegularFile(const std::string& path, std::size_t largest);

// Why the file was refused, in English ("is not a regular file"); empty when it was read.
std::string regularFileFault(const RegularFile& file, std::size_t largest);

}  // namespace quorrin
