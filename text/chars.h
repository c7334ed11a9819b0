#pragma once
// Internal helpers shared by the text sources: byte classes of code page 936 and ASCII folding.
#include <cstddef>
#include <string_view>

namespace quorrin::detail {

// A byte of 0x80 or above begins a two-byte character.
inline bool isLeadByte(char c) { return static_cast<unsigned char>(c) >= 0x80; }

inline char asciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
inline char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// True when sought occurs in text at byte offset pos (the caller guarantees the room), exactly or
// with ASCII letters folded.
inline bool matchesAt(std::string_view text, std::size_t pos, std::string_view sought, bool ignoreCase) {
  if (!ignoreCase) return text.compare(pos, sought.size(), sought) == 0;
  for (std::size_t i = 0; i < sought.size(); ++i) {
    if (asciiLower(text[pos + i]) != asciiLower(sought[i])) return false;
  }
  return true;
}

}  // namespace quorrin::detail
