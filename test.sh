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
if [ "${SANITIZE:-OFF}" = "ON" ]; then
  # GCC 12's LeakSanitizer follows __tls_get_addr to learn the thread-local
  # blocks of loaded plugins, takes one that malloc placed 16 bytes into a
  # page for a block with a glibc 2.19 header in front, reads a start and a
  # size from the bytes before it, and its tracer dies on them at exit
  # ("Tracer caught signal 11", met with the JPEG plugin's library).
  # Without that interception the blocks are still scanned, as the heap
  # chunks the threads' tables point to.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}intercept_tls_get_addr=0"
fi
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
