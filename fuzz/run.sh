#!/bin/sh
# Builds the matrix-file loader fuzzer with clang in build-fuzz and runs it.
# Usage: fuzz/run.sh [seconds]   (default 60)
set -eu
seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g -O1"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_CXX_FLAGS_DEBUG="" -DKORV_FUZZ=ON -DKORV_QT=OFF -DKORV_BENCH=OFF >/dev/null
cmake --build "$build" -j4 --target load_fuzzer seed_files delimited_fuzzer market_fuzzer

# A few valid files to start from; findings and the grown corpus stay in build-fuzz.
corpus="$build/fuzz-corpus"
mkdir -p "$corpus" "$build/fuzz-findings"
"$build/bin/seed_files" "$corpus"
"$build/bin/load_fuzzer" -max_total_time="$seconds" \
  -artifact_prefix="$build/fuzz-findings/" "$corpus"
