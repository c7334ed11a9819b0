#!/usr/bin/env bash
# quorrin-catalogue and quorrin as a user finds them, built or installed: the service's help; the
# service with its default (sample) catalogue on a port the system chooses, answering a series
# list; the window on that service, with window_probe preloaded, choosing a model and showing it,
# started without XDG_RUNTIME_DIR and leaving nothing behind.
#   check_programs.sh SERVICE PROGRAM PROBE_LIBRARY
set -euo pipefail
service=$1
program=$2
probe=$3
# shellcheck source=scripts/lib/service.sh
source "$(dirname "$0")/../../scripts/lib/service.sh"
work=$(mktemp -d /tmp/quorrin-programs.XXXXXX)
service_pid=""
stop_service() {
  local status=$?
  if [ -n "$service_pid" ] && kill -0 "$service_pid" 2>/dev/null; then
    kill "$service_pid"
    wait "$service_pid" || true
  fi
  rm -rf "$work"
  exit "$status"
}
trap stop_service EXIT
fail() {
  echo "check-programs: FAILED: $*" >&2
  exit 1
}

"$service" --help >"$work/help" || fail "quorrin-catalogue --help exited with status $?"
head -n 1 "$work/help"
grep -q '^usage: quorrin-catalogue ' "$work/help" || fail "quorrin-catalogue --help printed no usage"

start_catalogue_service "$service" "$work/service.out" "$work/service.log" --host 127.0.0.1 --port 0 ||
  fail "the service did not start"
url=$service_url
echo "service: $url, $(grep -m1 '^.*serving ' "$work/service.log" | sed 's/^.*serving //')"

# The series of brand 33 (奥迪): a list with at least one entry.
curl -sS --max-time 10 --data pinpaiId=33 "$url/loan/index/getChexiInfos" >"$work/series"
echo "series of brand 33: $(head -c 120 "$work/series")"
grep -q '^{"result":\[\["[0-9]*","' "$work/series" || fail "no series list"

# Started as from a bare terminal, without XDG_RUNTIME_DIR: the window makes its own runtime
# folder in TMPDIR, says nothing of it and removes it.
status=0
mkdir "$work/tmp"
env -u XDG_RUNTIME_DIR TMPDIR="$work/tmp" QT_QPA_PLATFORM=offscreen QUORRIN_SERVICE_URL=$url LD_PRELOAD=$probe \
  timeout 60 "$program" >"$work/window.out" 2>"$work/window.err" || status=$?
cat "$work/window.out"
[ "$status" -eq 0 ] || fail "the window exited with status $status: $(cat "$work/window.err")"
grep -q '^window-probe: model loaded$' "$work/window.out" || fail "the probe saw no model loaded"
! grep -q 'XDG_RUNTIME_DIR' "$work/window.err" || fail "the window warned: $(cat "$work/window.err")"
[ -z "$(ls -A "$work/tmp")" ] || fail "the window left $(ls -A "$work/tmp") in TMPDIR"

kill "$service_pid"
status=0
wait "$service_pid" || status=$?
service_pid=""
[ "$status" -eq 0 ] || fail "the service exited with status $status on SIGTERM"
echo "check-programs: ok"
