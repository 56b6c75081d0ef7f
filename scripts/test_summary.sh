#!/usr/bin/env bash
# Closes a test run's output: each test that skipped itself with the reason it gave (ctest names
# them, but their reasons are only in its log), then one line of counts.
#   test_summary.sh CTEST_OUTPUT LAST_TEST_LOG
set -euo pipefail
out="${1:?usage: test_summary.sh CTEST_OUTPUT LAST_TEST_LOG}"
log="${2:?usage: test_summary.sh CTEST_OUTPUT LAST_TEST_LOG}"
if [ -f "$log" ]; then
  awk '
    /^[0-9]+\/[0-9]+ Test: / { test = $3; next }
    /: Skipped$/ { reason = ""; inSkip = 1; next }
    inSkip && /^\[  SKIPPED \]/ { inSkip = 0; order[++n] = test; said[n] = reason; next }
    inSkip { reason = reason (reason == "" ? "" : " ") $0; next }
    END {
      if (n == 0) exit
      print ""
      print "Skipped, with their reasons:"
      for (i = 1; i <= n; ++i) print "  " order[i] ": " said[i]
    }
  ' "$log"
fi
total=$(sed -n 's/.* tests failed out of \([0-9]*\).*/\1/p' "$out" | tail -1)
failed=$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of.*/\1/p' "$out" | tail -1)
skipped=$(grep -c '(Skipped)$' "$out" || true)
if [ -n "$total" ] && [ -n "$failed" ]; then
  echo
  echo "tests: $((total - failed - skipped)) passed, $failed failed, $skipped skipped"
fi
