#!/bin/sh
# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
# Not yet part of tools/test.sh: under the sanitizers' timing, Qt 6.4's PulseAudio sink
# can abort in pa_stream_writable_size when sound effects are made and dropped in quick
# succession (test_sessions, "intact clips" row).
set -e
cd "$(dirname "$0")/.."
cmake -S . -B build-asan -DBOLICANTO_SANITIZE=ON -DBOLICANTO_BENCHMARKS=OFF
cmake --build build-asan -j2
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# A tenth of the random sessions: each costs several times more under the sanitizers.
BOLICANTO_SESSIONS=1000 sh tools/with-null-sink.sh ctest --test-dir build-asan --output-on-failure
