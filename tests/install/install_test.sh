#!/usr/bin/env bash
# Installs a build tree into a temporary prefix and checks the freedesktop
# layout: the two programs, the menu entry, the file type and the icons.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

failures=0
expect_file() {
  if [[ ! -f "$prefix/$1" ]]; then
    echo "missing: $1"
    failures=$((failures + 1))
  fi
}

for program in korvanel korvanel-cli; do
  expect_file "bin/$program"
  [[ -x "$prefix/bin/$program" ]] || { echo "not executable: bin/$program"; failures=$((failures + 1)); }
done
expect_file share/applications/korvanel.desktop
expect_file share/mime/packages/korvanel.xml
expect_file share/icons/hicolor/scalable/apps/korvanel.svg
for size in 16 22 24 32 48 64 128 256; do
  icon="share/icons/hicolor/${size}x${size}/apps/korvanel.png"
  expect_file "$icon"
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  dims=$(od -An -tu1 -j16 -N8 "$prefix/$icon" 2>/dev/null | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')
  [[ "$dims" == "${size}x${size}" ]] || { echo "$icon is $dims"; failures=$((failures + 1)); }
done

# Nothing but the programs and the data files: no libraries, tests or headers.
unexpected=$(cd "$prefix" && find . -type f ! -path './bin/korvanel' ! -path './bin/korvanel-cli' ! -path './share/*')
[[ -z "$unexpected" ]] || { echo "unexpected files: $unexpected"; failures=$((failures + 1)); }

desktop="$prefix/share/applications/korvanel.desktop"
grep -qx 'Exec=korvanel %f' "$desktop" || { echo "Exec line"; failures=$((failures + 1)); }
grep -qx 'Icon=korvanel' "$desktop" || { echo "Icon line"; failures=$((failures + 1)); }
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || failures=$((failures + 1))
else
  echo "note: desktop-file-validate (desktop-file-utils) not installed, entry not validated"
fi

# The file type as the desktop's MIME database reads it.
if command -v update-mime-database >/dev/null; then
  update-mime-database "$prefix/share/mime" >/dev/null 2>&1
  for glob in '*.mtx' '*.MTX'; do
    grep -qF "<glob pattern=\"$glob\"" "$prefix/share/mime/packages/korvanel.xml" ||
      { echo "package does not name $glob"; failures=$((failures + 1)); }
  done
  # The database keeps a case-insensitive *.mtx, which matches *.MTX as well.
  grep -qx '[0-9]*:application/x-korvanel-document:\*\.mtx' "$prefix/share/mime/globs2" ||
    { echo "*.mtx not registered case-insensitively"; failures=$((failures + 1)); }
  grep -q 'Korv Document' "$prefix/share/mime/application/x-korvanel-document.xml" ||
    { echo "comment Korv Document"; failures=$((failures + 1)); }
  # No content rule: a Matrix Market file, also *.mtx, must not be claimed by content.
  if [[ -s "$prefix/share/mime/magic" ]] && grep -q 'x-korvanel-document' "$prefix/share/mime/magic"; then
    echo "a magic rule claims files by content"; failures=$((failures + 1))
  fi
fi

"$prefix/bin/korvanel-cli" --version >/dev/null || { echo "installed korvanel-cli does not run"; failures=$((failures + 1)); }

if [[ $failures -ne 0 ]]; then
  echo "$failures problem(s) in the installed layout"
  exit 1
fi
echo "installed layout is complete"
