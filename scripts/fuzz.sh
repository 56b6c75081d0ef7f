#!/usr/bin/env bash
# Builds the libFuzzer targets of the file readers with clang-14 and runs each for a bounded
# time, seeded from the test fixtures. Fails on a crash, a sanitizer report or a leak; the
# inputs that caused it are kept in fuzz-build/findings/.
#   FUZZ_SECONDS  seconds per target (default 20)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-20}"

bash scripts/deps.sh clang-14 libclang-rt-14-dev

cmake -S fuzz -B fuzz-build -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build fuzz-build

# target:seed folders under tests/fixtures
targets=(
  "month_file:month_files"
  "legacy_month_file:legacy_month_files"
  "user_prefs_file:user_prefs"
  "global_prefs_file:global_prefs"
  "translations_file:translations"
  "html_options_file:html_options"
  "pict:pict"
  "file_type:."
  "page_setup:page_setup"
  "instance_message:instance_messages"
)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen

pids=()
for entry in "${targets[@]}"; do
  name=${entry%%:*}
  seeds=${entry#*:}
  mkdir -p "$work/$name/corpus" "$work/$name/artifacts"
  find "tests/fixtures/$seeds" -type f -exec cp {} "$work/$name/corpus/" \; 2>/dev/null || true
  (cd "$work/$name" && "$OLDPWD/fuzz-build/fuzz_$name" corpus -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -max_len=65536 -artifact_prefix=artifacts/ -print_final_stats=1 >log 2>&1) &
  pids+=("$!")
done

status=0
for i in "${!targets[@]}"; do
  name=${targets[$i]%%:*}
  if wait "${pids[$i]}"; then
    echo "fuzz_$name: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$work/$name/log" | grep -o '[0-9]*$') runs, no finding"
  else
    status=1
    echo "fuzz_$name: FAILED"
    tail -n 60 "$work/$name/log"
    mkdir -p fuzz-build/findings
    cp -r "$work/$name/artifacts/." fuzz-build/findings/ 2>/dev/null || true
  fi
done
[ "$status" -eq 0 ] && echo "All fuzz targets ran ${seconds}s without a finding."
exit "$status"
