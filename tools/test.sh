#!/bin/sh
# Sets up a fresh Debian 12 machine, builds Bolicanto and runs its whole test suite, the sound
# tests included (on a private null sink); then the same suite again built with the
# sanitizers.
set -e
cd "$(dirname "$0")/.."
sh tools/install-deps.sh --tests
cmake -S . -B build -DBOLICANTO_WERROR=ON
cmake --build build -j2
sh tools/with-null-sink.sh ctest --test-dir build --output-on-failure
# The package as a user makes it: from a build folder of its own, without the tests.
cmake -S . -B build-deb -DBOLICANTO_WERROR=ON -DBUILD_TESTING=OFF
cmake --build build-deb -j2
sh tools/with-null-sink.sh sh tools/test-package.sh build-deb
sh tools/test-sanitizers.sh
