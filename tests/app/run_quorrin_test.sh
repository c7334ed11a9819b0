#!/usr/bin/env bash
# scripts/run-quorrin with a stand-in for the window: the window's status is the script's, the
# service's log is removed, a service that ends while the window is open is reported on
# standard error with its log's last lines, without failing the run, and a window started without
# XDG_RUNTIME_DIR gets a private runtime folder that is removed with it.
#   run_quorrin_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source_dir=$1
build_dir=$2
work=$(mktemp -d /tmp/quorrin-run-test.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
# The runtime folder a desktop session gives, for the cases that have one.
mkdir -m 700 "$work/session-runtime"
export XDG_RUNTIME_DIR=$work/session-runtime

# The stand-in window: finds the service among its parent's children, writes the service's log
# path to $work/log-path, ends the service when asked ($1 = kill) and exits with status $2.
cat >"$work/window" <<'WINDOW'
#!/usr/bin/env bash
for child in $(cat /proc/$PPID/task/*/children); do
  [ "$(cat /proc/$child/comm 2>/dev/null)" = quorrin-catalog ] && service=$child
done
readlink "/proc/$service/fd/1" >"$WORK/log-path"
echo "$XDG_RUNTIME_DIR $(stat -c %a "$XDG_RUNTIME_DIR")" >"$WORK/runtime"
if [ "$1" = kill ]; then
  kill "$service"
  while kill -0 "$service" 2>/dev/null && [ "$(cut -d' ' -f3 /proc/$service/stat)" != Z ]; do sleep 0.05; done
fi
exit "$2"
WINDOW
chmod +x "$work/window"

# run CASE SERVICE_FATE WINDOW_STATUS EXPECTED_STATUS REPORT_EXPECTED [RUNTIME]
# RUNTIME "none": started as from a bare terminal, without XDG_RUNTIME_DIR and with a TMPDIR of
# the test's own, where the window must get a private 0700 folder that is gone afterwards.
run() {
  local name=$1 fate=$2 window_status=$3 expected=$4 report=$5 runtime=${6:-given} status before=$failures
  local environment=(WORK="$work" QUORRIN_SERVICE_URL=)
  rm -rf "$work/log-path" "$work/runtime" "$work/tmp"
  mkdir "$work/tmp"
  [ "$runtime" = given ] || environment=(-u XDG_RUNTIME_DIR TMPDIR="$work/tmp" "${environment[@]}")
  env "${environment[@]}" "$source_dir/scripts/run-quorrin" "$build_dir" "$work/window" "$fate" \
    "$window_status" >"$work/out" 2>"$work/err"
  status=$?
  fail() { echo "FAIL $name: $*"; sed 's/^/  stderr: /' "$work/err"; failures=$((failures + 1)); }
  [ "$status" -eq "$expected" ] || fail "status $status, expected $expected"
  [ -s "$work/log-path" ] || { fail "the window never saw the service"; return; }
  [ ! -e "$(cat "$work/log-path")" ] || fail "$(cat "$work/log-path") left behind"
  if [ "$runtime" = given ]; then
    [ "$(cat "$work/runtime")" = "$XDG_RUNTIME_DIR $(stat -c %a "$XDG_RUNTIME_DIR")" ] ||
      fail "the window's runtime folder was $(cat "$work/runtime"), not the one given"
  else
    read -r folder mode <"$work/runtime"
    [[ "$folder" == "$work/tmp/"* && "$mode" = 700 ]] || fail "the window's runtime folder was $folder, mode $mode"
    [ -z "$(ls -A "$work/tmp")" ] || fail "$(ls -A "$work/tmp") left behind in TMPDIR"
  fi
  if $report; then
    grep -q 'the car-data service ended while the window was open' "$work/err" || fail "no report of the ended service"
    grep -q '^  listening on http://127.0.0.1:' "$work/err" || fail "the report lacks the log's last lines"
  else
    [ ! -s "$work/err" ] || fail "unexpected standard error"
  fi
  [ "$failures" -gt "$before" ] || echo "ok   $name"
}

run "window closes, service running" keep 0 0 false
run "window fails, service running" keep 3 3 false
run "service ends while the window is open" kill 0 0 true
run "no runtime folder given, window closes" keep 0 0 false none
run "no runtime folder given, window fails" keep 3 3 false none
exit $((failures > 0))
