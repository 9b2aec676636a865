#!/bin/sh
# Builds the libFuzzer harnesses with clang in build-fuzz and runs each in turn
# for the given time, starting from seed corpora; findings go to
# build-fuzz/fuzz-findings/<harness>/, grown corpora stay in build-fuzz.
# Usage: fuzz/run.sh [seconds per harness] [harness ...]   (default 60, all)
set -eu
seconds=${1:-60}
[ $# -gt 0 ] && shift
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KORV_FUZZ_BUILD:-"$root/build-fuzz"} # a tree of its own
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g -O1"
# The AVX2 row kernels switch their target with a GCC pragma that clang does not
# apply to the intrinsics; on a processor with AVX2 the whole tree may use it.
grep -qw avx2 /proc/cpuinfo 2>/dev/null && flags="$flags -mavx2"
harnesses=${*:-"load_fuzzer delimited_fuzzer market_fuzzer numpy_fuzzer tokenizer_fuzzer scalar_fuzzer command_fuzzer console_fuzzer console_files_fuzzer paste_undo_fuzzer grid_store_fuzzer"}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_CXX_FLAGS_DEBUG="" -DKORV_FUZZ=ON -DKORV_QT=OFF -DKORV_BENCH=OFF >/dev/null
# shellcheck disable=SC2086
cmake --build "$build" -j4 --target seed_files seed_commands $harnesses

status=0
for harness in $harnesses; do
  corpus="$build/fuzz-corpus/$harness"
  findings="$build/fuzz-findings/$harness"
  mkdir -p "$corpus" "$findings"
  case $harness in
    load_fuzzer) "$build/bin/seed_files" "$corpus" ;;
    tokenizer_fuzzer | scalar_fuzzer | command_fuzzer | console_fuzzer | console_files_fuzzer | \
      paste_undo_fuzzer | grid_store_fuzzer)
      "$build/bin/seed_commands" "$corpus" ;;
  esac
  echo "== $harness for $seconds s"
  "$build/bin/$harness" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" 2>"$build/$harness.log" ||
    status=1
  grep -E '^(stat::number_of_executed_units|#[0-9]+ *DONE)' "$build/$harness.log" || true
done
exit $status
