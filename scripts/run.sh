#!/usr/bin/env bash
# Installs what is missing, builds Tibbet and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build_release.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found. Start Tibbet under a virtual X server with:"
  echo "  xvfb-run -a build-release/tibbet"
  exit 1
fi
exec build-release/tibbet "$@"
