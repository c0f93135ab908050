#!/usr/bin/env bash
# Set up, build and run every test headless: a plain build, then one with
# AddressSanitizer and UndefinedBehaviorSanitizer, then the threaded drawing
# under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)
# Ninja for a new build folder; one made before keeps its own generator.
export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}

cmake -S . -B build -DQUOBRINT_TESTS=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs" --no-tests=error

cmake -S . -B build-asan -DQUOBRINT_TESTS=ON -DQUOBRINT_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" --no-tests=error

# Drawing designs on several threads at once, under ThreadSanitizer: only the
# test that does so is built and run there.
cmake -S . -B build-tsan -G Ninja -DQUOBRINT_TESTS=ON -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS=-fsanitize=thread -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread
cmake --build build-tsan -j "$jobs" --target test_render_threads
TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/tests/tsan.supp" ctest --test-dir build-tsan -R '^test_render_threads$' --output-on-failure --no-tests=error
