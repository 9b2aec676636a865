#!/usr/bin/env bash
# Installs a build tree into a temporary prefix and checks the freedesktop
# layout: the two programs, the menu entry, the file types, the icons, the
# manual pages and the completion; and that the installed programs answer
# --help and --version without a display.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

failures=0
fail() {
  echo "$1"
  failures=$((failures + 1))
}
expect_file() {
  [[ -f "$prefix/$1" ]] || fail "missing: $1"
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

# The file types as the desktop's MIME database reads them.
package="$prefix/share/mime/packages/korvanel.xml"
if command -v xmllint >/dev/null; then
  xmllint --noout "$package" || fail "the MIME package is not well-formed XML"
else
  echo "note: xmllint (libxml2-utils) not installed, MIME package not checked as XML"
fi
if command -v update-mime-database >/dev/null; then
  # Within the search path, it says nothing unless the package is at fault.
  warnings=$(XDG_DATA_DIRS="$prefix/share:/usr/share" update-mime-database "$prefix/share/mime" 2>&1)
  [[ -z "$warnings" ]] || fail "update-mime-database: $warnings"
  for glob in '*.mtx' '*.MTX' '*.mm'; do
    grep -qF "<glob pattern=\"$glob\"" "$package" || fail "package does not name $glob"
  done
  # The database keeps a case-insensitive *.mtx, which matches *.MTX as well.
  grep -qx '[0-9]*:application/x-korvanel-document:\*\.mtx' "$prefix/share/mime/globs2" ||
    fail "*.mtx not registered case-insensitively"
  grep -qx '[0-9]*:text/x-matrix-market:\*\.mm' "$prefix/share/mime/globs2" ||
    fail "*.mm not registered for Matrix Market"
  grep -q 'Korv Document' "$prefix/share/mime/application/x-korvanel-document.xml" ||
    fail "comment Korv Document"
  # Only Matrix Market claims files by content: a Korv Document has no header.
  grep -q 'x-korvanel-document' "$prefix/share/mime/magic" && fail "a magic rule claims Korv Documents"
  grep -q 'text/x-matrix-market' "$prefix/share/mime/magic" || fail "no magic rule for Matrix Market"
else
  echo "note: update-mime-database (shared-mime-info) not installed, file types not checked"
fi

# What a file manager makes of both kinds of .mtx and of a Matrix Market .mm,
# through xdg-mime with the two back ends it has: gio (GNOME) and mimetype.
samples="$prefix/samples"
mkdir -p "$samples"
printf '%%%%MatrixMarket matrix array real general\n2 1\n1.5\n-2\n' >"$samples/market.mtx"
cp "$samples/market.mtx" "$samples/market.mm"
"$prefix/bin/korvanel-cli" -q -e 'init("x+y",3,3)' -e ":save $samples/document.mtx" ||
  fail "korvanel-cli could not save a document"
echo 'int main() { return 0; }' >"$samples/source.mm"
expect_type() { # BACKEND FILE TYPE
  local found
  found=$(XDG_DATA_DIRS="$prefix/share:/usr/share" XDG_DATA_HOME="$prefix/no-user-data" \
    XDG_CURRENT_DESKTOP="$1" xdg-mime query filetype "$samples/$2" 2>/dev/null)
  [[ "$found" == "$3" ]] || fail "xdg-mime (${1:-generic}) types $2 as '$found', not $3"
}
if ! command -v xdg-mime >/dev/null || ! command -v update-mime-database >/dev/null; then
  echo "note: xdg-mime (xdg-utils) not installed, file types not queried"
else
  backends=()
  command -v gio >/dev/null && backends+=(GNOME) || echo "note: gio not installed, GNOME's view not checked"
  command -v mimetype >/dev/null && backends+=("") ||
    echo "note: mimetype (libfile-mimeinfo-perl) not installed, the generic view not checked"
  for backend in "${backends[@]}"; do
    expect_type "$backend" market.mtx text/x-matrix-market
    expect_type "$backend" document.mtx application/x-korvanel-document
    expect_type "$backend" market.mm text/x-matrix-market
  done
fi

# The README's cache steps work on a fresh prefix.
if command -v gtk-update-icon-cache >/dev/null; then
  gtk-update-icon-cache -f -t "$prefix/share/icons/hicolor" >/dev/null 2>&1 ||
    fail "gtk-update-icon-cache -f -t fails on a fresh prefix"
fi
if command -v update-desktop-database >/dev/null; then
  update-desktop-database "$prefix/share/applications" || fail "update-desktop-database"
fi

# Both programs answer --help and --version without a display, with one version.
nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
for program in korvanel korvanel-cli; do
  for option in --help --version; do
    "${nodisplay[@]}" "$prefix/bin/$program" "$option" >"$prefix/answer" 2>&1 ||
      fail "$program $option without a display exits $?: $(head -c 300 "$prefix/answer")"
    [[ -s "$prefix/answer" ]] || fail "$program $option prints nothing"
  done
done
desktop_version=$("${nodisplay[@]}" "$prefix/bin/korvanel" --version)
console_version=$("$prefix/bin/korvanel-cli" --version)
[[ "${desktop_version#korvanel }" == "${console_version#korvanel-cli }" && -n "${desktop_version#korvanel }" ]] ||
  fail "versions differ: '$desktop_version' and '$console_version'"

# The options each program's --help lists, as --name.
help_options() { "${nodisplay[@]}" "$prefix/bin/$1" --help | grep -oE '^ +(-[a-z?], ?|-[a-z],)?--[a-z-]+' | grep -oE -- '--[a-z-]+'; }
desktop_help=$("${nodisplay[@]}" "$prefix/bin/korvanel" --help)
for option in --new-instance --print-pdf --picture --help --version; do
  grep -q -- "$option" <<<"$desktop_help" || fail "korvanel --help does not list $option"
done

# The manual pages render without warnings and name every option of --help.
for program in korvanel korvanel-cli; do
  page="$prefix/share/man/man1/$program.1"
  expect_file "share/man/man1/$program.1"
  [[ -f "$page" ]] || continue
  if command -v man >/dev/null; then
    text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man --warnings -l "$page" 2>"$prefix/man-warnings" | col -b)
    [[ -s "$prefix/man-warnings" ]] && fail "man $program: $(cat "$prefix/man-warnings")"
    for option in $(help_options "$program"); do
      grep -q -- "$option" <<<"$text" || fail "man page of $program does not name $option"
    done
    [[ $(help_options "$program" | wc -l) -ge 5 ]] || fail "no options read from $program --help"
  fi
done

# The completion of korvanel-cli, as bash-completion loads it.
completion="$prefix/share/bash-completion/completions/korvanel-cli"
expect_file share/bash-completion/completions/korvanel-cli
if [[ -f /usr/share/bash-completion/bash_completion && -f "$completion" ]]; then
  got=$(PATH="$prefix/bin:$PATH" bash -c '
    source /usr/share/bash-completion/bash_completion
    source "$1"
    complete_words() {
      COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
      COMP_LINE="${COMP_WORDS[*]}"; COMP_POINT=${#COMP_LINE}; COMPREPLY=()
      _korvanel_cli korvanel-cli "${COMP_WORDS[-1]}" "${COMP_WORDS[-2]}" 2>/dev/null
      echo "${COMPREPLY[*]}"
    }
    complete_words korvanel-cli --stop
    complete_words korvanel-cli --answer ""
    complete_words korvanel-cli --import u
    complete_words korvanel-cli -f ""' _ "$completion")
  expected=$'--stop-on-error\nyes no\nU='
  [[ "$(head -n 3 <<<"$got")" == "$expected" ]] || fail "completion gives: $got"
  tail -n 1 <<<"$got" | grep -qw -- - || fail "completion of -f does not offer - (standard input)"
else
  echo "note: bash-completion not installed, the completion not tried"
fi

if [[ $failures -ne 0 ]]; then
  echo "$failures problem(s) in the installed layout"
  exit 1
fi
echo "installed layout is complete"
