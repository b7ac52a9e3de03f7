#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds and runs every test (headless).
# SANITIZE=ON ./test.sh builds with the address and undefined-behaviour
# sanitizers into build-asan/ and runs the tests there.
# The tests that skipped are listed at the end, each with why; the list is
# kept in <build folder>/skipped-tests.txt, which .ci/run checks.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
BUILD_DIR=build
[ "${SANITIZE:-OFF}" = "ON" ] && BUILD_DIR=build-asan
export QT_QPA_PLATFORM=offscreen
export TOVIRA_SKIPPED_LOG="$PWD/$BUILD_DIR/skipped-tests.txt"
rm -f "$TOVIRA_SKIPPED_LOG"
status=0
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" || status=$?
echo
if [ -s "$TOVIRA_SKIPPED_LOG" ]; then
  echo "Skipped tests ($(wc -l < "$TOVIRA_SKIPPED_LOG")):"
  sort "$TOVIRA_SKIPPED_LOG" | sed 's/^/  /'
else
  echo "Skipped tests: none"
fi
exit "$status"
