#!/usr/bin/env bash
# Runs clang-tidy with the repo's .clang-tidy over our own source files (src/,
# tests/, bench/, fuzz/) in a configured build tree (default build/); fails on
# any finding. The whole tree takes a few minutes, so the gate checks only what
# a change touches unless told otherwise (CI checks everything):
#   tools/check-tidy.sh [BUILD_DIR] [JOBS]                  every source file
#   tools/check-tidy.sh --changed BASE [BUILD_DIR] [JOBS]   the source files changed
#       since commit BASE (committed or not), and those that include a changed header
#   tools/check-tidy.sh --self-test   shows that a planted finding fails the check
set -uo pipefail
cd "$(dirname "$0")/.."
base=""
if [[ "${1:-}" == --changed ]]; then
    base="${2:?usage: tools/check-tidy.sh --changed BASE [BUILD_DIR] [JOBS]}"
    shift 2
fi
# Runs the check on a scratch tree of one file with the repo's .clang-tidy:
# a clean file passes, a planted finding fails.
self_test() {
    local scratch status=0
    scratch=$(mktemp -d)
    cp .clang-tidy "$scratch/"
    printf '[{"directory": "%s", "file": "%s/a.cpp", "command": "c++ -std=c++20 -c a.cpp"}]\n' \
        "$scratch" "$scratch" >"$scratch/compile_commands.json"
    printf '#include <string>\nstd::string Clean() { return std::string(1, 65); }\n' >"$scratch/a.cpp"
    "$runner" -quiet -p "$scratch" "$scratch/a.cpp" >/dev/null 2>&1 ||
        { echo "self-test: a clean file was refused"; status=1; }
    printf '#include <string>\nstd::string Planted() { std::string s; s = 65; return s; }\n' \
        >"$scratch/a.cpp"
    local report failed=0
    report=$("$runner" -quiet -p "$scratch" "$scratch/a.cpp" 2>&1) || failed=1
    if ((failed)) && grep -q 'bugprone-string-integer-assignment' <<<"$report"; then
        echo "self-test: found the planted finding"
    else
        echo "self-test: the planted finding was not found"
        status=1
    fi
    rm -rf "$scratch"
    return $status
}

tree="${1:-build}"
jobs="${2:-$(nproc)}"
runner=$(command -v run-clang-tidy-14 || command -v run-clang-tidy || true)
if [[ -z "$runner" ]]; then
    echo "run-clang-tidy (package clang-tidy) is not installed"
    exit 77
fi
if [[ "$tree" == --self-test ]]; then
    self_test
    exit $?
fi
if [[ ! -f "$tree/compile_commands.json" ]]; then
    echo "$tree/compile_commands.json is missing: configure $tree first"
    exit 1
fi

# The .cpp files changed since base, and those including a changed header, as
# one regular expression of absolute paths; empty when nothing is to be checked.
changed_files() {
    local file name
    local -a changed sources=()
    mapfile -t changed < <({
        git diff --name-only "$base" -- src tests bench fuzz
        git ls-files --others --exclude-standard -- src tests bench fuzz
    } | sort -u)
    for file in "${changed[@]}"; do
        [[ -f "$file" ]] || continue
        case "$file" in
        *.cpp) sources+=("$file") ;;
        *.h)
            name=$(basename "$file")
            mapfile -t -O "${#sources[@]}" sources < <(grep -rlE "#[[:space:]]*include[[:space:]]*[\"<]([^\">]*/)?$name[\">]" \
                --include='*.cpp' src tests bench fuzz)
            ;;
        esac
    done
    ((${#sources[@]})) || return 0
    printf '%s\n' "${sources[@]}" | sort -u | sed "s|^|$(pwd)/|; s|[.+]|\\\\&|g" | paste -sd'|'
}

# Only our own sources: generated ones (moc, resources, the embedded help) are left out.
pattern="$(pwd)/(src|tests|bench|fuzz)/.*\.cpp$"
if [[ -n "$base" ]]; then
    files=$(changed_files)
    if [[ -z "$files" ]]; then
        echo "clang-tidy: no source file changed since $base."
        exit 0
    fi
    pattern="^($files)$"
    echo "clang-tidy: $(tr '|' '\n' <<<"$files" | wc -l) changed source files"
fi
log=$(mktemp)
"$runner" -quiet -j "$jobs" -p "$tree" "$pattern" >"$log" 2>&1
status=$?
grep -E '(warning|error): ' "$log" | sort -u
rm -f "$log"
if ((status != 0)); then
    echo "clang-tidy found the problems above"
    exit 1
fi
echo "clang-tidy: no findings."
