#!/usr/bin/env bash
# The naming rule of .clang-tidy on a sample of every kind of name it judges: it reports exactly
# the ASCII constants and enumerators that break it, renames them, and neither reports nor renames
# a name with non-ASCII characters (the window's Chinese control names), a local const, a
# function's static const, caseName or a variable. Usage: naming_rule_test.sh SOURCE_DIR. Exits
# 77 (skipped) without clang-tidy, except under CI, where install-deps provides it.
set -euo pipefail
root=$1
if ! command -v clang-tidy >/dev/null; then
  echo "naming_rule_test: no clang-tidy"
  [ -n "${CI:-}" ] && exit 1
  exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cat >"$scratch/sample.cpp" <<'CPP'
namespace quorrin {
constexpr int maxJpegScans = 4;
constexpr int kLongestName = 1;
const int retryLimit = 2;
const char* const defaultHost = "127.0.0.1";
const char fieldSeparator[] = ",";
constexpr int 最大张数 = 3;
const int 编辑框_价格 = 4;
constexpr int k最大值 = 5;
inline constexpr auto caseName = [](int row) { return row; };
enum class Kind { Null, whole, 红色, 编辑框 };
enum Shape { Saloon, hatchback };
struct Limits {
  static constexpr int perPage = 5;
  static const int kPerRow = 6;
  int rows = 0;
};
int requestCount = 0;
int total(int count) {
  const int doubled = count * 2;
  static const int lastSeen = 7;  // a function's static const is a variable
  constexpr int kStep = 1;
  int 数量 = doubled + lastSeen + kStep + maxJpegScans + retryLimit + 最大张数 + 编辑框_价格 + k最大值;
  return caseName(数量) + static_cast<int>(Kind::Null) + Saloon + Limits::perPage;
}
}  // namespace quorrin
CPP
cp "$scratch/sample.cpp" "$scratch/original.cpp"

findings=$(clang-tidy --config-file="$root/.clang-tidy" "$scratch/sample.cpp" -- -std=c++20 2>/dev/null || true)
names=$(sed -nE "s/.*invalid case style for [a-z ]+ '([^']+)'.*/\1/p" <<<"$findings" | LC_ALL=C sort | tr '\n' ' ')
expected="Null Saloon defaultHost fieldSeparator maxJpegScans perPage retryLimit "
if [ "$names" != "$expected" ]; then
  echo "naming_rule_test: reported [$names], expected [$expected]"
  exit 1
fi

clang-tidy --config-file="$root/.clang-tidy" --fix "$scratch/sample.cpp" -- -std=c++20 >/dev/null 2>&1 || true
renamed=$(diff "$scratch/original.cpp" "$scratch/sample.cpp" | sed -n 's/^> //p' || true)
for name in kMaxJpegScans kRetryLimit kDefaultHost kFieldSeparator kPerPage 'Kind::null' '{ saloon,' 'null, whole, 红色, 编辑框'; do
  if ! grep -qF -- "$name" <<<"$renamed"; then
    echo "naming_rule_test: the fix did not write $name"
    exit 1
  fi
done
# Every name with a non-ASCII character, and each use of it, is as it was.
non_ascii_names() { grep -oP '[A-Za-z0-9_]*[^\x00-\x7F][^\x00-\x2F\x3A-\x40\x5B-\x5E\x60\x7B-\x7F]*' "$1" | LC_ALL=C sort; }
if [ "$(non_ascii_names "$scratch/original.cpp")" != "$(non_ascii_names "$scratch/sample.cpp")" ]; then
  echo "naming_rule_test: a non-ASCII name was renamed"
  diff <(non_ascii_names "$scratch/original.cpp") <(non_ascii_names "$scratch/sample.cpp") || true
  exit 1
fi
echo "naming_rule_test: reported and renamed: ${names% }; the non-ASCII names kept"
