# shellcheck shell=bash
# Sourced by every script that starts quorrin-catalogue (scripts/run-quorrin, installed as
# quorrin-sample; bench/service/load.sh; tests/package/check_programs.sh): the one way to start it
# and learn where it listens from its first line, "listening on ORIGIN".
#
# start_catalogue_service SERVICE OUTPUT ERRORS [ARGUMENT ...]
#   Starts SERVICE with the arguments in the background, its standard output to the file OUTPUT
#   and its standard error to ERRORS, and waits for its first line, at most QUORRIN_SERVICE_WAIT
#   seconds (10 by default). Then service_pid is the running service, for the caller to end, and
#   service_url its origin ("http://127.0.0.1:8808"). When the service ends first, prints anything
#   else or nothing in time, it says so on standard error with the last lines of ERRORS, ends the
#   service if it still runs, clears service_pid and returns 1.
# shellcheck disable=SC2034  # service_url is the caller's
start_catalogue_service() {
  local service=$1 output=$2 errors=$3 line=""
  shift 3
  local deadline=$((SECONDS + ${QUORRIN_SERVICE_WAIT:-10}))
  service_url=""
  : >"$output"  # emptied first: what an earlier run left there is not this service's line
  "$service" "$@" >"$output" 2>"$errors" &
  service_pid=$!
  # The line is read once it is whole: the service ends it with a newline and flushes it.
  until [ "$(head -c 4096 "$output" | wc -l)" -ge 1 ]; do
    if ! kill -0 "$service_pid" 2>/dev/null; then
      local status=0
      wait "$service_pid" 2>/dev/null || status=$?
      service_not_started "$errors" "it ended with status $status before saying where it listens"
      return 1
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      service_not_started "$errors" "it did not say where it listens within ${QUORRIN_SERVICE_WAIT:-10} s"
      return 1
    fi
    sleep 0.05
  done
  IFS= read -r line <"$output"
  if [[ "$line" =~ ^listening\ on\ (https?://[^[:space:]]+:[0-9]+)$ ]]; then
    service_url=${BASH_REMATCH[1]}
    return 0
  fi
  service_not_started "$errors" "its first line was \"$line\", not \"listening on\" an address"
  return 1
}

# The refusal of start_catalogue_service; the service, if it still runs, is ended.
service_not_started() {
  local errors=$1 reason=$2
  if [ -n "$service_pid" ] && kill -0 "$service_pid" 2>/dev/null; then
    kill "$service_pid" 2>/dev/null || true
    wait "$service_pid" 2>/dev/null || true
  fi
  service_pid=""
  echo "quorrin-catalogue did not start: $reason" >&2
  if [ -f "$errors" ] && [ -s "$errors" ]; then
    echo "the last lines of its standard error:" >&2
    tail -n 20 "$errors" | sed 's/^/  /' >&2
  fi
}
