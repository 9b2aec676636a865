#!/usr/bin/env bash
# Runs clang-tidy with the repo's .clang-tidy over our own source files (src/,
# tests/, bench/, fuzz/) in a configured build tree (default build/); fails on
# any finding. The whole tree takes a few minutes, so the gate checks only what
# a change touches unless told otherwise (CI checks everything):
#   tools/check-tidy.sh [BUILD_DIR] [JOBS]                  every source file
#   tools/check-tidy.sh --changed BASE [BUILD_DIR] [JOBS]   the source files changed
#       since commit BASE (committed or not), and those that include a changed header
set -uo pipefail
cd "$(dirname "$0")/.."
base=""
if [[ "${1:-}" == --changed ]]; then
    base="${2:?usage: tools/check-tidy.sh --changed BASE [BUILD_DIR] [JOBS]}"
    shift 2
fi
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
