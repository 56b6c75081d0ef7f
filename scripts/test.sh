#!/usr/bin/env bash
# Installs what is missing, builds Tibbet with the sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
# chromium loads exported HTML pages in the browser checks; poppler-utils reads printed PDF files;
# the page setup is checked under a locale that writes numbers with a decimal comma; gio asks the
# shared MIME database that an install builds (update-mime-database) what a month file is.
bash scripts/deps.sh chromium poppler-utils locales shared-mime-info libglib2.0-bin
if ! locale -a 2>/dev/null | grep -qx 'de_DE.utf8'; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTIBBET_SANITIZE=ON >/dev/null
cmake --build build-test
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/.config" "$home/Documents" "$home/run" && chmod 700 "$home/run"
cd build-test
status=0
HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
  XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=offscreen \
  ctest --output-on-failure -j "$(nproc)" 2>&1 | tee "$home/ctest.out" || status=$?
bash ../scripts/test_summary.sh "$home/ctest.out" Testing/Temporary/LastTest.log
exit "$status"
