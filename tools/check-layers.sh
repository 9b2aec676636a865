#!/usr/bin/env bash
# Fails when a source or test file includes a header of a higher layer, or a
# Qt header outside the desktop program. The layers, lowest first:
#   platform < matrix < exchange < algorithms < words < language < document < ui < ui/qt, cli
# ui/qt and cli stand side by side: neither includes the other. Tests follow
# the layer of their folder (tests/qt is ui/qt). The benchmarks and the fuzz
# harnesses stand on top of every layer but the desktop program's (only the
# desktop grid's benchmark, bench/bench_qt.cpp, is built with it). A project
# header counts whether written "layer/File.h" or <layer/File.h>.
#   tools/check-layers.sh [ROOT]    checks ROOT/src and ROOT/tests (default: the repo)
#   tools/check-layers.sh --self-test   shows that planted violations are found
set -uo pipefail

# Each layer's rank; ui/qt and cli share the top rank.
declare -A rank=([platform]=0 [matrix]=1 [exchange]=2 [algorithms]=3 [words]=4 [language]=5
    [document]=6 [ui]=7 [ui/qt]=8 [cli]=8 [bench]=9 [fuzz]=9)

# The layer a path below src/ (or an include path) belongs to.
layer_of() {
    case "$1" in
    ui/qt/*) echo ui/qt ;;
    */*) echo "${1%%/*}" ;;
    *) echo "" ;;
    esac
}

# The layer of a file given relative to ROOT, empty for files of no layer.
file_layer() {
    case "$1" in
    src/*) layer_of "${1#src/}" ;;
    tests/qt/*) echo ui/qt ;;
    bench/bench_qt.cpp) echo ui/qt ;;
    bench/*) echo bench ;;
    fuzz/*) echo fuzz ;;
    tests/*/*)
        local folder="${1#tests/}"
        folder="${folder%%/*}"
        [[ -n "${rank[$folder]:-}" ]] && echo "$folder"
        ;;
    esac
}

# Prints one line per violation in FILE (relative to ROOT) and returns 1 if any.
check_file() {
    local root="$1" file="$2" layer own bad=0 line target inc_layer
    layer=$(file_layer "$file")
    [[ -z "$layer" ]] && return 0
    own=${rank[$layer]}
    while IFS= read -r line; do
        if [[ "$line" =~ ^([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] ||
            [[ "$line" =~ ^([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*\<((platform|matrix|exchange|algorithms|words|language|document|ui|cli)/[^\>]+)\> ]]; then
            target="${BASH_REMATCH[2]}"
            case "$target" in
            ui/qt/*) inc_layer=ui/qt ;;
            *) inc_layer="${target%%/*}" ;;
            esac
            [[ -z "$inc_layer" || "$inc_layer" == "$layer" || -z "${rank[$inc_layer]:-}" ]] && continue
            if ((${rank[$inc_layer]} >= own)) || [[ "$inc_layer" == ui/qt && "$layer" != ui/qt ]]; then
                echo "$file:${BASH_REMATCH[1]}: layer $layer includes \"$target\" of layer $inc_layer"
                bad=1
            fi
        elif [[ "$line" =~ ^([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*\<(Q[A-Za-z]*|Qt[A-Za-z]*/[^\>]*)\> ]]; then
            if [[ "$layer" != ui/qt ]]; then
                echo "$file:${BASH_REMATCH[1]}: Qt header <${BASH_REMATCH[2]}> outside src/ui/qt"
                bad=1
            fi
        fi
    done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include' "$root/$file")
    return $bad
}

check_tree() {
    local root="$1" bad=0 file
    while IFS= read -r file; do
        check_file "$root" "${file#"$root"/}" || bad=1
    done < <(find "$root/src" "$root/tests" "$root/bench" "$root/fuzz" -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)
    return $bad
}

# Plants one upward include and one stray Qt header in a scratch tree and
# expects each to be reported, and a clean tree to pass.
self_test() {
    local scratch status=0
    scratch=$(mktemp -d)
    mkdir -p "$scratch"/src/{matrix,exchange,algorithms,ui/qt,cli,document} "$scratch/tests/document" "$scratch/bench" \
        "$scratch/fuzz"
    printf '#include "platform/MessageBox.h"\n#include <vector>\n' >"$scratch/src/matrix/Fine.h"
    printf '#include "ui/GridBlocks.h"\n#include <QWidget>\n' >"$scratch/src/ui/qt/Fine.cpp"
    check_tree "$scratch" >/dev/null || { echo "self-test: a clean tree was refused"; status=1; }
    local plant expect
    for plant in 'src/matrix/Up.h:#include "algorithms/RowKernels.h"' \
        'src/cli/Side.cpp:#include "ui/qt/MainWindow.h"' \
        'src/algorithms/Kernel.cpp:#include "words/OperandStack.h"' \
        'src/document/Toolkit.cpp:#include <QString>' \
        'tests/document/Up_test.cpp:#include "ui/GridBlocks.h"' \
        'src/matrix/Angle.h:#include <ui/GridBlocks.h>' \
        'src/matrix/Text.h:#include "exchange/NumberText.h"' \
        'src/exchange/Up.cpp:#include "language/Tokens.h"' \
        'bench/Grid_bench.cpp:#include "ui/qt/MainWindow.h"' \
        'fuzz/window_fuzzer.cpp:#include <QWidget>'; do
        expect="${plant%%:*}"
        printf '%s\n' "${plant#*:}" >"$scratch/$expect"
        local report
        report=$(check_tree "$scratch")
        if grep -q "^$expect:1:" <<<"$report"; then
            echo "self-test: found the plant in $expect"
        else
            echo "self-test: the plant in $expect was not found"
            status=1
        fi
        rm "$scratch/$expect"
    done
    rm -rf "$scratch"
    return $status
}

if [[ "${1:-}" == --self-test ]]; then
    self_test
    exit $?
fi
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
if check_tree "$root"; then
    echo "No include points up the layers."
else
    echo "Includes pointing up the layers (see the list above)."
    exit 1
fi
