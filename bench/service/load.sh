#!/usr/bin/env bash
# Requests per second of quorrin-catalogue's three catalogue POSTs under wrk over loopback, beside
# nginx serving the same answer bodies as static files, in the same run.
#   bench/service/load.sh [BUILD_DIR] [SECONDS]
# Prints one line per request kind: both figures, their ratio and the error counts.
set -euo pipefail

build=${1:-build}
seconds=${2:-10}
threads=2
connections=32
service="$build/service/quorrin-catalogue"
catalogue="$build/service/sample-catalogue.sqlite"
[ -x "$service" ] || { echo "load.sh: $service not built" >&2; exit 1; }
[ -f "$catalogue" ] || { echo "load.sh: $catalogue not built" >&2; exit 1; }
command -v wrk >/dev/null || { echo "load.sh: wrk is not installed" >&2; exit 1; }
nginx_binary=$(command -v nginx || echo /usr/sbin/nginx)
[ -x "$nginx_binary" ] || { echo "load.sh: nginx is not installed" >&2; exit 1; }

work=$(mktemp -d /tmp/quorrin-bench.XXXXXX)
chmod 755 "$work"  # nginx started as root reads its files as an unprivileged worker
service_pid=""
nginx_pid=""
cleanup() {
  [ -n "$service_pid" ] && kill "$service_pid" 2>/dev/null && wait "$service_pid" 2>/dev/null
  [ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null && wait "$nginx_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

free_port() {
  local port
  for _ in $(seq 200); do
    port=$((20000 + RANDOM % 40000))
    if ! (exec 3<>/dev/tcp/127.0.0.1/$port) 2>/dev/null; then echo "$port"; return; fi
  done
  echo "load.sh: no free port" >&2
  exit 1
}

# The service, quiet: its one log line per request would measure the terminal.
"$service" --host 127.0.0.1 --port 0 --catalogue "$catalogue" >"$work/service.out" 2>/dev/null &
service_pid=$!
service_url=""
for _ in $(seq 100); do
  service_url=$(grep -o 'http://127\.0\.0\.1:[0-9]*' "$work/service.out" || true)
  [ -n "$service_url" ] && break
  sleep 0.05
done
[ -n "$service_url" ] || { echo "load.sh: the service did not start" >&2; exit 1; }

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
nginx_port=$(free_port)
cat >"$work/nginx/nginx.conf" <<CONF
daemon off;
worker_processes $threads;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log warn;
events { worker_connections 1024; }
http {
  access_log off;
  client_body_temp_path $work/nginx/body;
  proxy_temp_path $work/nginx/proxy;
  fastcgi_temp_path $work/nginx/fastcgi;
  uwsgi_temp_path $work/nginx/uwsgi;
  scgi_temp_path $work/nginx/scgi;
  default_type "text/html; charset=utf-8";
  server {
    listen 127.0.0.1:$nginx_port;
    root $work/html;
    location / { error_page 405 =200 \$uri; }
  }
}
CONF
"$nginx_binary" -p "$work/nginx" -c "$work/nginx/nginx.conf" 2>"$work/nginx/start.log" &
nginx_pid=$!
nginx_url="http://127.0.0.1:$nginx_port"
for _ in $(seq 100); do
  curl -sf -o /dev/null -d x "$nginx_url/loan/index/getChexiInfos" && break
  kill -0 "$nginx_pid" 2>/dev/null || { cat "$work/nginx/start.log" >&2; echo "load.sh: nginx did not start" >&2; exit 1; }
  sleep 0.05
done
for request in "${requests[@]}"; do
  read -r name path body <<<"$request"
  cmp -s <(curl -sf -d "$body" "$nginx_url$path") "$work/html$path" ||
    { echo "load.sh: nginx does not answer $path with the service's body" >&2; exit 1; }
done

# Runs wrk; prints "requests_per_second errors".
measure() {
  local url=$1 body=$2 script="$work/post.lua" output
  printf 'wrk.method = "POST"\nwrk.body = "%s"\nwrk.headers["Content-Type"] = "application/x-www-form-urlencoded"\n' \
    "$body" >"$script"
  output=$(wrk -t "$threads" -c "$connections" -d "${seconds}s" -s "$script" "$url")
  local rate errors
  rate=$(awk '/^Requests\/sec:/ {print $2}' <<<"$output")
  errors=$(awk '/Socket errors:/ {gsub(",", ""); s += $4 + $6 + $8 + $10} /Non-2xx or 3xx/ {s += $NF} END {print s + 0}' <<<"$output")
  echo "$rate $errors"
}

echo "wrk: $threads threads, $connections connections, ${seconds}s per run, loopback"
printf '%-8s %14s %14s %7s %8s %8s\n' request service/s nginx/s ratio s-errors n-errors
for request in "${requests[@]}"; do
  read -r name path body <<<"$request"
  read -r service_rate service_errors <<<"$(measure "$service_url$path" "$body")"
  read -r nginx_rate nginx_errors <<<"$(measure "$nginx_url$path" "$body")"
  ratio=$(awk -v s="$service_rate" -v n="$nginx_rate" 'BEGIN {printf "%.2f", (n > 0 ? s / n : 0)}')
  printf '%-8s %14s %14s %7s %8s %8s\n' "$name" "$service_rate" "$nginx_rate" "$ratio" "$service_errors" "$nginx_errors"
done
