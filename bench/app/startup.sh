#!/usr/bin/env bash
# Start-up to the first paint of the window, and peak memory: the program against a bare Qt
# window, and against the floor of a window that shows one Chinese label in the program's Kai
# face (fontconfig and a CJK face, which the program cannot do without), alternating runs in the
# same session. The ratios are medians of the ratios run by run, which hold when the machine's
# speed drifts between runs; the times are medians of each program's runs.
# Usage: bench/app/startup.sh [BUILD] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-21}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
runtime_dir=""  # made here, removed at the end
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  runtime_dir=$(mktemp -d)
  export XDG_RUNTIME_DIR=$runtime_dir
fi
bare="$build/bench/shell-bare-window"
floor="$build/bench/shell-floor-window"
program="$build/bench/shell-quorrin-startup"

# One run: microseconds from launch to the first paint, the peak resident kilobytes, and the
# microseconds of the three steps: launch to main() (loading and linking the libraries), main()
# to the window built and shown, and from there to the end of its first paint.
measure() {
  local start output main window painted rss
  start=$(date +%s%N)
  output=$("$1" 2>/dev/null)
  main=$(awk '/^main_ns/ {print $2}' <<<"$output")
  window=$(awk '/^window_ns/ {print $2}' <<<"$output")
  painted=$(awk '/^first_paint_ns/ {print $2}' <<<"$output")
  rss=$(awk '/^peak_rss_kb/ {print $2}' <<<"$output")
  echo "$(( (painted - start) / 1000 )) $rss $(( (main - start) / 1000 )) $(( (window - main) / 1000 )) $(( (painted - window) / 1000 ))"
}

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

for warm in "$bare" "$floor" "$program"; do "$warm" >/dev/null 2>&1; done  # warm the caches once
bare_runs=$(mktemp)
floor_runs=$(mktemp)
program_runs=$(mktemp)
trap 'rm -f "$bare_runs" "$floor_runs" "$program_runs"; [ -z "$runtime_dir" ] || rm -rf "$runtime_dir"' EXIT
for _ in $(seq "$runs"); do
  measure "$bare" >>"$bare_runs"
  measure "$floor" >>"$floor_runs"
  measure "$program" >>"$program_runs"
done

field() { cut -d' ' -f"$2" "$1" | median; }
# The median of the ratios of the first field, run by run: $1 over $2.
ratio() { paste -d' ' "$1" "$2" | awk '{printf "%.6f\n", $1 / $(NF / 2 + 1)}' | median; }
steps() { for f in 3 4 5; do field "$1" $f; done | tr '\n' ' '; }
read -r bare_load bare_build bare_paint <<<"$(steps "$bare_runs")"
read -r floor_load floor_build floor_paint <<<"$(steps "$floor_runs")"
read -r program_load program_build program_paint <<<"$(steps "$program_runs")"
awk -v bu="$(field "$bare_runs" 1)" -v fu="$(field "$floor_runs" 1)" -v pu="$(field "$program_runs" 1)" \
    -v bk="$(field "$bare_runs" 2)" -v pk="$(field "$program_runs" 2)" -v n="$runs" \
    -v pb_ratio="$(ratio "$program_runs" "$bare_runs")" -v fb_ratio="$(ratio "$floor_runs" "$bare_runs")" \
    -v pf_ratio="$(ratio "$program_runs" "$floor_runs")" \
    -v bl="$bare_load" -v bb="$bare_build" -v bp="$bare_paint" \
    -v fl="$floor_load" -v fb="$floor_build" -v fp="$floor_paint" \
    -v pl="$program_load" -v pb="$program_build" -v pp="$program_paint" 'BEGIN {
  printf "start-up to first paint, median of %d runs: bare window %.1f ms, quorrin %.1f ms, ratio %.2f (goal <= 1.50)\n", n, bu / 1000, pu / 1000, pb_ratio
  printf "floor, one Chinese label: %.1f ms, ratio %.2f to the bare window; quorrin %.2f of the floor (goal <= 1.30)\n", fu / 1000, fb_ratio, pf_ratio
  printf "peak memory, median: bare window %.1f MB, quorrin %.1f MB, difference %.1f MB (goal <= 30)\n", bk / 1024, pk / 1024, (pk - bk) / 1024
  printf "steps, medians: loading the libraries %.1f / %.1f / %.1f ms, building the window %.1f / %.1f / %.1f ms, first paint %.1f / %.1f / %.1f ms (bare / floor / quorrin)\n", bl / 1000, fl / 1000, pl / 1000, bb / 1000, fb / 1000, pb / 1000, bp / 1000, fp / 1000, pp / 1000
}'
