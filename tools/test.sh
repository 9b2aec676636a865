#!/usr/bin/env bash
# Configures and builds the Release tree (build/) and the sanitizer tree
# (build-asan/) side by side, then runs the whole suite in both.
set -uo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
here=$(pwd)
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$here/tools/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null || exit 1
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKORV_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" >/dev/null || exit 1

cmake --build build -j "$jobs" & release=$!
cmake --build build-asan -j "$jobs" & asan=$!
wait $release; rc1=$?
wait $asan; rc2=$?
[[ $rc1 -eq 0 && $rc2 -eq 0 ]] || { echo "build failed"; exit 1; }

(cd build && ctest --output-on-failure -j "$jobs") || exit 1
(cd build-asan && ctest --output-on-failure -j "$jobs") || exit 1
echo "All tests passed (Release and sanitizer builds)."
