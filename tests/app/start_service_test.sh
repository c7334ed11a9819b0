#!/usr/bin/env bash
# scripts/lib/service.sh's start_catalogue_service: the build's service started and its address
# read; a service that ends first, one whose first line is something else and one that says
# nothing are refused with the reason, and none of them is left running.
#   start_service_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source_dir=$1
build_dir=$2
# shellcheck source=scripts/lib/service.sh
source "$source_dir/scripts/lib/service.sh"
work=$(mktemp -d /tmp/quorrin-start-test.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
printf '#!/bin/sh\necho "serving nothing"\nexec sleep 30\n' >"$work/other-line"
printf '#!/bin/sh\nexec sleep 30\n' >"$work/silent"
chmod +x "$work/other-line" "$work/silent"
service=$build_dir/service/quorrin-catalogue

# expect CASE STATUS REASON COMMAND [ARGUMENT ...]: the status and, on refusal, the reason given.
expect() {
  local name=$1 expected=$2 reason=$3 status
  shift 3
  QUORRIN_SERVICE_WAIT=2 start_catalogue_service "$@" 2>"$work/said"
  status=$?
  fail() { echo "FAIL $name: $*"; sed 's/^/  said: /' "$work/said"; failures=$((failures + 1)); }
  if [ "$status" -ne "$expected" ]; then
    fail "status $status, expected $expected"
  elif [ "$status" -eq 0 ]; then
    echo "ok   $name: $service_url"
  elif ! grep -qF "$reason" "$work/said"; then
    fail "no \"$reason\""
  elif [ -n "$service_pid" ]; then
    fail "service_pid is still $service_pid"
  else
    echo "ok   $name"
  fi
}

expect "the service starts" 0 "" "$service" "$work/out" "$work/err" --host 127.0.0.1 --port 0
[[ "$service_url" =~ ^http://127\.0\.0\.1:[0-9]+$ ]] || { echo "FAIL the address: $service_url"; failures=$((failures + 1)); }
kill -0 "$service_pid" || { echo "FAIL the service is not running"; failures=$((failures + 1)); }
kill "$service_pid" && wait "$service_pid"
expect "the service ends first" 1 "the last lines of its standard error:" \
  "$service" "$work/out" "$work/err" --host 127.0.0.1 --port 99999
expect "another first line" 1 'its first line was "serving nothing"' "$work/other-line" "$work/out" "$work/err"
expect "nothing said in time" 1 "did not say where it listens within 2 s" "$work/silent" "$work/out" "$work/err"
pgrep -f "^sleep 30$" -P $$ >/dev/null && { echo "FAIL a refused service is still running"; failures=$((failures + 1)); }
exit $((failures > 0))
