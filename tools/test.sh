#!/usr/bin/env bash
# The test gate.
#   tools/test.sh            configures and builds the Release tree (build/) and the
#                            sanitizer tree (build-asan/) side by side, runs clang-tidy,
#                            then runs the whole suite in both; compiler warnings and
#                            clang-tidy findings are errors. clang-tidy checks the files
#                            changed since the branch left main; KORV_TIDY=all (as CI
#                            sets it) checks every file
#   tools/test.sh --release  builds the Release tree only and runs its tests
# A tree keeps the build type it was configured with; a new one gets Release
# (build/) or Debug at -O1 (build-asan/). The sanitizer tree's build output goes
# to build-asan/build.log.
set -uo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
here=$(pwd)
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$here/tools/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen

release_only=0
case "${1:-}" in
--release) release_only=1 ;;
"") ;;
*)
    echo "usage: tools/test.sh [--release]" >&2
    exit 2
    ;;
esac

# Prints -DCMAKE_BUILD_TYPE=TYPE for a tree not configured yet, nothing otherwise.
first_build_type() {
    [[ -f "$1/CMakeCache.txt" ]] || echo "-DCMAKE_BUILD_TYPE=$2"
}

# Runs a tree's tests; the sanitizer reports land in the output of the failing test.
run_tests() {
    (cd "$1" && ctest --output-on-failure -j "$jobs")
}

# clang-tidy over the Release tree's compile commands: every source file with
# KORV_TIDY=all, otherwise those changed since the branch left main (all of
# them when there is no main to compare with).
run_tidy() {
    local base
    if [[ "${KORV_TIDY:-changed}" != all ]] &&
        base=$(git merge-base HEAD main 2>/dev/null || git merge-base HEAD origin/main 2>/dev/null); then
        tools/check-tidy.sh --changed "$base" build "$jobs"
    else
        tools/check-tidy.sh build "$jobs"
    fi
}

if ((release_only)); then
    cmake -S . -B build -DKORV_WERROR=ON >/dev/null || exit 1
    cmake --build build -j "$jobs" || { echo "build failed"; exit 1; }
    run_tests build || exit 1
    echo "All tests passed (Release build)."
    exit 0
fi

cmake -S . -B build $(first_build_type build Release) -DKORV_WERROR=ON >/dev/null || exit 1
cmake -S . -B build-asan $(first_build_type build-asan Debug) -DKORV_SANITIZE=ON \
    -DKORV_WERROR=ON -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" >/dev/null || exit 1

asan_log=build-asan/build.log
cmake --build build -j "$jobs" & release=$!
cmake --build build-asan -j "$jobs" >"$asan_log" 2>&1 & asan=$!
wait $release; rc1=$?
wait $asan; rc2=$?
if ((rc2 != 0)); then
    tail -n 40 "$asan_log"
    echo "the sanitizer build failed: its whole output is in $asan_log"
fi
[[ $rc1 -eq 0 && $rc2 -eq 0 ]] || { echo "build failed"; exit 1; }

run_tidy || { echo "clang-tidy failed"; exit 1; }
run_tests build || exit 1
run_tests build-asan || exit 1
echo "All tests passed (Release and sanitizer builds, clang-tidy)."
