#!/bin/sh
# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer, leak
# detection on; any report fails the test that made it. tools/test.sh runs it after the
# ordinary build.
set -e
cd "$(dirname "$0")/.."
cmake -S . -B build-asan -DBOLICANTO_WERROR=ON -DBOLICANTO_SANITIZE=ON -DBOLICANTO_BENCHMARKS=OFF
cmake --build build-asan -j2
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# A tenth of the random sessions: each costs several times more under the sanitizers.
BOLICANTO_SESSIONS=200 BOLICANTO_GAME_SESSIONS=2000 sh tools/with-null-sink.sh ctest --test-dir build-asan --output-on-failure
