#!/usr/bin/env bash
# Shows that a layer's include path hides the layers above it: with the include
# folders a library is compiled with, a header of its own layer is found and a
# header of a higher layer is not.
#   tools/check-include-path.sh COMPILER OWN_HEADER HIGHER_HEADER INCLUDE_DIR...
set -uo pipefail
compiler="$1" own="$2" higher="$3"
shift 3
flags=()
for dir in "$@"; do
    flags+=("-I$dir")
done
# Preprocesses one include; succeeds when the header is found.
finds() {
    printf '#include <%s>\n' "$1" | "$compiler" -std=c++20 -E -x c++ "${flags[@]}" - >/dev/null 2>&1
}
status=0
if finds "$own"; then
    echo "found <$own> of the library's own layer"
else
    echo "<$own> of the library's own layer is not found"
    status=1
fi
if finds "$higher"; then
    echo "<$higher> of a higher layer is found: the include path shows more than the layers below"
    status=1
else
    echo "<$higher> of a higher layer is not found"
fi
exit $status
