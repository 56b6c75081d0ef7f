#!/usr/bin/env bash
# Builds Tibbet as scripts/run.sh starts it: Release, optimised across files, in build-release/.
set -euo pipefail
cd "$(dirname "$0")/.."
# A build folder made before (by the README's recipe, say) keeps the generator it was made with.
generator=(-G Ninja)
[ -f build-release/CMakeCache.txt ] && generator=()
cmake -S . -B build-release "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DTIBBET_TESTS=OFF >/dev/null
cmake --build build-release
