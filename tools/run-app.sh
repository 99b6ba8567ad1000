#!/usr/bin/env bash
# Builds the app and the sample service, starts the service and runs the app against it.
# Without a display the app runs offscreen, saves a PNG of its first screen and exits.
source "$(dirname "$0")/common.sh"

zeph_install_packages
zeph_build ZephApp zeph-sample-service

port=8765 # the build's default service host names 127.0.0.1:8765
"$ZEPH_BUILD/tools/sample-service/zeph-sample-service" --port "$port" --data "$ZEPH_BUILD/sample-data" &
service=$!
trap 'kill "$service" 2>/dev/null || true; wait "$service" 2>/dev/null || true' EXIT

for _ in $(seq 50); do
  if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then break; fi
  kill -0 "$service" 2>/dev/null || { echo "The sample service did not start (is port $port in use?)" >&2; exit 1; }
  sleep 0.1
done

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  shot="$ZEPH_BUILD/screenshots/first-screen.png"
  QT_QPA_PLATFORM=offscreen "$ZEPH_BUILD/App/ZephApp" --screenshot "$shot" "$@"
  echo "$shot"
else
  "$ZEPH_BUILD/App/ZephApp" "$@"
fi
