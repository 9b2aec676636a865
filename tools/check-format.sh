#!/usr/bin/env bash
# Fails when a C++ file in src/, tests/, bench/ or fuzz/ differs from what
# clang-format makes of it with the repo's .clang-format.
#   tools/check-format.sh [ROOT]      checks ROOT (default: the repo)
#   tools/check-format.sh --self-test  shows that a misformatted line is found
# Exits 77 (a skipped test) when clang-format 14 is not installed.
set -uo pipefail

format=$(command -v clang-format-14 || command -v clang-format || true)
if [[ -z "$format" ]]; then
    echo "clang-format is not installed: the format check is skipped"
    exit 77
fi

check_tree() {
    local root="$1" folders=() folder
    for folder in src tests bench fuzz; do
        [[ -d "$root/$folder" ]] && folders+=("$root/$folder")
    done
    find "${folders[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 |
        xargs -0 -r -n 50 "$format" --style=file --dry-run -Werror
}

# A file as clang-format writes it passes; the same file with one line
# indented by hand does not.
self_test() {
    local scratch status=0
    scratch=$(mktemp -d)
    cp "$(dirname "$0")/../.clang-format" "$scratch/"
    mkdir -p "$scratch/src/matrix"
    printf 'int Twice(int x) {\n    return 2 * x;\n}\n' >"$scratch/src/matrix/Plant.cpp"
    if ! check_tree "$scratch" >/dev/null 2>&1; then
        echo "self-test: a formatted file was refused"
        status=1
    fi
    printf 'int Twice(int x) {\n  return 2*x;\n}\n' >"$scratch/src/matrix/Plant.cpp"
    if check_tree "$scratch" >/dev/null 2>&1; then
        echo "self-test: the misformatted line was not found"
        status=1
    else
        echo "self-test: found the misformatted line"
    fi
    rm -rf "$scratch"
    return $status
}

if [[ "${1:-}" == --self-test ]]; then
    self_test
    exit $?
fi
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
if check_tree "$root"; then
    echo "Every file is as clang-format writes it."
else
    echo "Files differ from clang-format's layout: run $format -i on them."
    exit 1
fi
