#!/usr/bin/env bash
# quorrin-catalogue under load over loopback, each figure beside its baseline from the same run:
#   - wrk on each of the three catalogue POSTs, against nginx serving the same answer bodies as
#     static files: requests per second, p99 latency and errors of both;
#   - the same over TLS: the service with --tls-cert and --tls-key against nginx over TLS with the
#     same certificate (made here for 127.0.0.1);
#   - the same against the service while 1,000 idle connections are held open, against its figure
#     without them;
#   - the service's resident memory at the start, after 15 s and at the end of a mixed load;
#   - the import of a generated source of 100,000 models: time and peak memory.
#   bench/service/load.sh [BUILD_DIR] [SECONDS] [MIXED_SECONDS]
# Every port is chosen by the system; nginx, which cannot report one, is started again on another
# free port when it fails to bind.
set -euo pipefail

build=${1:-build}
seconds=${2:-10}
mixed_seconds=${3:-180}
threads=2
connections=64
idle_connections=1000
import_models=100000
service="$build/service/quorrin-catalogue"
catalogue="$build/service/sample-catalogue.sqlite"
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=scripts/lib/service.sh
source "$here/../../scripts/lib/service.sh"
[ -x "$service" ] || { echo "load.sh: $service not built" >&2; exit 1; }
[ -f "$catalogue" ] || { echo "load.sh: $catalogue not built" >&2; exit 1; }
command -v wrk >/dev/null || { echo "load.sh: wrk is not installed" >&2; exit 1; }
nginx_binary=$(command -v nginx || echo /usr/sbin/nginx)
[ -x "$nginx_binary" ] || { echo "load.sh: nginx is not installed" >&2; exit 1; }

work=$(mktemp -d /tmp/quorrin-bench.XXXXXX)
chmod 755 "$work"  # nginx started as root reads its files as an unprivileged worker
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# One certificate for both TLS servers.
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 1 -subj /CN=127.0.0.1 \
  -addext subjectAltName=IP:127.0.0.1 -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null

# A service, quiet: its one log line per request would measure the terminal. The arguments are
# added to the service's; it sets service_pid and service_url.
start_service() {
  start_catalogue_service "$service" "$work/service-$#.out" /dev/null \
    --host 127.0.0.1 --port 0 --catalogue "$catalogue" "$@" || exit 1
  pids+=("$service_pid")
}
# The one over TLS first, so that service_pid and service_url name the plain one from here on.
start_service --tls-cert "$work/cert.pem" --tls-key "$work/key.pem"
tls_service_url=$service_url
start_service
service_port=${service_url##*:}

# Name, path and form body of each request; 奥迪, its first series and that series' first model.
requests=(
  "series /loan/index/getChexiInfos pinpaiId=33"
  "models /loan/index/getChexingInfos chexiId=3301"
  "detail /loan/index/getChexingDetailInfo chexingId=33011"
)

# nginx serves the service's own answers, fetched once, as static files at the same paths; a POST
# to a static file is turned from 405 into the file with status 200.
mkdir -p "$work/html/loan/index" "$work/nginx"
for request in "${requests[@]}"; do
  read -r name path body <<<"$request"
  curl -sf -d "$body" "$service_url$path" -o "$work/html$path"
done
start_nginx() {
  local port=$1 tls_port=$2
  cat >"$work/nginx/nginx.conf" <<CONF
daemon off;
worker_processes $threads;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log warn;
events { worker_connections 2048; }
http {
  access_log off;
  client_body_temp_path $work/nginx/body;
  proxy_temp_path $work/nginx/proxy;
  fastcgi_temp_path $work/nginx/fastcgi;
  uwsgi_temp_path $work/nginx/uwsgi;
  scgi_temp_path $work/nginx/scgi;
  default_type "text/html; charset=utf-8";
  server {
    listen 127.0.0.1:$port;
    listen 127.0.0.1:$tls_port ssl;
    ssl_certificate $work/cert.pem;
    ssl_certificate_key $work/key.pem;
    ssl_protocols TLSv1.2 TLSv1.3;
    root $work/html;
    location / { error_page 405 =200 \$uri; }
  }
}
CONF
  "$nginx_binary" -p "$work/nginx" -c "$work/nginx/nginx.conf" 2>"$work/nginx/start.log" &
  nginx_pid=$!
  for _ in $(seq 100); do
    curl -sf -o /dev/null -d x "http://127.0.0.1:$port/loan/index/getChexiInfos" && return 0
    kill -0 "$nginx_pid" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}
nginx_url=""
for _ in 1 2 3 4 5; do
  port=$(free_port)
  tls_port=$(free_port)
  if start_nginx "$port" "$tls_port"; then
    nginx_url="http://127.0.0.1:$port"
    tls_nginx_url="https://127.0.0.1:$tls_port"
    pids+=("$nginx_pid")
    break
  fi
  kill "$nginx_pid" 2>/dev/null && wait "$nginx_pid" 2>/dev/null || true
done
[ -n "$nginx_url" ] || { cat "$work/nginx/start.log" >&2; echo "load.sh: nginx did not start" >&2; exit 1; }
for request in "${requests[@]}"; do
  read -r name path body <<<"$request"
  cmp -s <(curl -sf -d "$body" "$nginx_url$path") "$work/html$path" ||
    { echo "load.sh: nginx does not answer $path with the service's body" >&2; exit 1; }
  cmp -s <(curl -sf --cacert "$work/cert.pem" -d "$body" "$tls_nginx_url$path") "$work/html$path" ||
    { echo "load.sh: nginx over TLS does not answer $path with the service's body" >&2; exit 1; }
done

# Runs wrk; prints "requests_per_second errors p99_ms".
measure() {
  local url=$1 body=$2 script="$work/post.lua" output
  printf 'wrk.method = "POST"\nwrk.body = "%s"\nwrk.headers["Content-Type"] = "application/x-www-form-urlencoded"\n' \
    "$body" >"$script"
  output=$(wrk -t "$threads" -c "$connections" -d "${seconds}s" --latency -s "$script" "$url")
  awk '
    /^Requests\/sec:/ { rate = $2 }
    /Socket errors:/ { gsub(",", ""); errors += $4 + $6 + $8 + $10 }
    /Non-2xx or 3xx/ { errors += $NF }
    $1 == "99%" { p99 = $2; if (p99 ~ /us$/) p99 = p99 / 1000; else if (p99 ~ /ms$/) p99 = p99 + 0; else if (p99 ~ /s$/) p99 = p99 * 1000 }
    END { printf "%s %d %.2f\n", rate, errors, p99 }' <<<"$output"
}

resident_mb() { awk '/^VmRSS:/ {printf "%.1f", $2 / 1024}' "/proc/$service_pid/status"; }

echo "wrk: $threads threads, $connections connections, ${seconds}s per run, loopback"
printf '%-10s %12s %12s %6s %8s %8s %8s %8s\n' request service/s nginx/s ratio s-errors n-errors s-p99ms n-p99ms
declare -A alone
# One row: the request against the service and against nginx; label, service origin, nginx origin.
compare() {
  local label=$1 service_origin=$2 nginx_origin=$3
  read -r service_rate service_errors service_p99 <<<"$(measure "$service_origin$path" "$body")"
  read -r nginx_rate nginx_errors nginx_p99 <<<"$(measure "$nginx_origin$path" "$body")"
  ratio=$(awk -v s="$service_rate" -v n="$nginx_rate" 'BEGIN {printf "%.2f", (n > 0 ? s / n : 0)}')
  printf '%-10s %12s %12s %6s %8s %8s %8s %8s\n' "$label" "$service_rate" "$nginx_rate" "$ratio" \
    "$service_errors" "$nginx_errors" "$service_p99" "$nginx_p99"
}
for request in "${requests[@]}"; do
  read -r name path body <<<"$request"
  compare "$name" "$service_url" "$nginx_url"
  alone[$name]=$service_rate
done
# Over TLS: wrk keeps its connections, so this is the cost of TLS records more than of handshakes.
for request in "${requests[@]}"; do
  read -r name path body <<<"$request"
  compare "tls-$name" "$tls_service_url" "$tls_nginx_url"
done

# The same with idle connections held open; beyond the service's 1,024 the longest idle of them
# make room for wrk's.
python3 "$here/hold_idle.py" "$service_port" "$idle_connections" >"$work/idle.out" &
idle_pid=$!
pids+=("$idle_pid")
for _ in $(seq 100); do grep -q held "$work/idle.out" 2>/dev/null && break; sleep 0.1; done
echo "with $(cat "$work/idle.out") idle connections"
printf '%-8s %12s %12s %6s %8s %8s\n' request idle/s alone/s ratio s-errors s-p99ms
for request in "${requests[@]}"; do
  read -r name path body <<<"$request"
  read -r rate errors p99 <<<"$(measure "$service_url$path" "$body")"
  ratio=$(awk -v s="$rate" -v a="${alone[$name]}" 'BEGIN {printf "%.2f", (a > 0 ? s / a : 0)}')
  printf 'idle-%-3s %12s %12s %6s %8s %8s\n' "$name" "$rate" "${alone[$name]}" "$ratio" "$errors" "$p99"
done
kill "$idle_pid" 2>/dev/null && wait "$idle_pid" 2>/dev/null || true

# A mixed load: the three POSTs and two pictures in turn on every connection.
cat >"$work/mixed.lua" <<'LUA'
local requests = {}
local n = 0
function init(args)
  local form = {["Content-Type"] = "application/x-www-form-urlencoded"}
  requests = {
    wrk.format("POST", "/loan/index/getChexiInfos", form, "pinpaiId=33"),
    wrk.format("POST", "/loan/index/getChexingInfos", form, "chexiId=3301"),
    wrk.format("POST", "/loan/index/getChexingDetailInfo", form, "chexingId=33011"),
    wrk.format("GET", "/pictures/33011.png"),
    wrk.format("GET", "/pictures/33012.jpg"),
  }
end
function request()
  n = n + 1
  return requests[(n % #requests) + 1]
end
LUA
rss_start=$(resident_mb)
wrk -t "$threads" -c "$connections" -d "${mixed_seconds}s" -s "$work/mixed.lua" "$service_url" >"$work/mixed.out" &
mixed_pid=$!
pids+=("$mixed_pid")
sleep 15
rss_15=$(resident_mb)
wait "$mixed_pid" || true
rss_end=$(resident_mb)
mixed_rate=$(awk '/^Requests\/sec:/ {print $2}' "$work/mixed.out")
echo "mixed load ${mixed_seconds}s: $mixed_rate requests/s"
printf 'rss-mb %s %s %s\n' "$rss_start" "$rss_15" "$rss_end"

# The import of a generated source; the picture is one small file that every model names.
python3 "$here/generate_source.py" "$import_models" "$work/import" >/dev/null
source_mb=$(du -m "$work/import/catalogue.json" | cut -f1)
read -r import_seconds import_peak_mb <<<"$(python3 -c '
import resource, subprocess, sys, time
start = time.monotonic()
subprocess.run(sys.argv[1:], check=True, stdout=subprocess.DEVNULL)
elapsed = time.monotonic() - start
print(f"{elapsed:.1f} {resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024:.0f}")
' "$service" import "$work/import/catalogue.json" "$work/import/catalogue.sqlite")"
printf 'import %s %s %s %s\n' "$import_models" "$import_seconds" "$import_peak_mb" "$source_mb"
