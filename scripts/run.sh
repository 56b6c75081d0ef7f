#!/usr/bin/env bash
# Installs what is missing, builds Tibbet and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
# A build folder made before (by the README's recipe, say) keeps the generator it was made with.
generator=(-G Ninja)
[ -f build-release/CMakeCache.txt ] && generator=()
cmake -S . -B build-release "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DTIBBET_TESTS=OFF >/dev/null
cmake --build build-release
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found. Start Tibbet under a virtual X server with:"
  echo "  xvfb-run -a build-release/tibbet"
  exit 1
fi
exec build-release/tibbet "$@"
