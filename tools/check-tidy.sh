#!/usr/bin/env bash
# Runs clang-tidy with the repo's .clang-tidy over every source file of src/,
# tests/ and bench/ in a configured build tree (default build/); fails on any
# finding. It takes minutes, so it is not part of the timed suite:
#   tools/check-tidy.sh [BUILD_DIR] [JOBS]
set -uo pipefail
cd "$(dirname "$0")/.."
tree="${1:-build}"
jobs="${2:-$(nproc)}"
runner=$(command -v run-clang-tidy-14 || command -v run-clang-tidy || true)
if [[ -z "$runner" ]]; then
    echo "run-clang-tidy (package clang-tidy) is not installed"
    exit 77
fi
if [[ ! -f "$tree/compile_commands.json" ]]; then
    echo "$tree/compile_commands.json is missing: configure $tree first"
    exit 1
fi
# Only our own sources: generated ones (moc, resources, the embedded help) are left out.
log=$(mktemp)
"$runner" -quiet -j "$jobs" -p "$tree" "$(pwd)/(src|tests|bench)/.*\.cpp$" >"$log" 2>&1
status=$?
grep -E '(warning|error): ' "$log" | sort -u
rm -f "$log"
if ((status != 0)); then
    echo "clang-tidy found the problems above"
    exit 1
fi
echo "clang-tidy: no findings."
