#!/usr/bin/env bash
# Runs every command example of the README and of the help pages about the
# programs (console, printing, pictures) through the real programs: each must
# exit with status 0, as the text around it says. An example's line is an
# indented README line, or a line of a help page's <pre>, that starts with
# korvanel-cli, korvanel or printf ... | korvanel-cli. The files they name
# (saved.mtx, data.csv, steps.txt, in.tsv, x.npy) are made first in a scratch folder.
set -u
source_dir=${1:?usage: command_examples_test.sh SOURCE-DIR BIN-DIR}
bin=${2:?usage: command_examples_test.sh SOURCE-DIR BIN-DIR}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME="$work/state" QT_QPA_PLATFORM=offscreen HOME="$work"
export PATH="$bin:$PATH"
cd "$work" || exit 1

korvanel-cli -q -e 'init("x+y",3,3)' -e ':save saved.mtx' || { echo "FAIL: saved.mtx"; exit 1; }
printf '1,2\n3,5\n' > data.csv
korvanel-cli -q -e 'init("x+2*y",2,2)' --export U=x.npy || { echo "FAIL: x.npy"; exit 1; }
printf '1\t2\n3\t5\n' > in.tsv
# The README's example stops at an error on line 5.
printf 'init("x+y",3,3)\n>>A\ndet(A)\nA*A\ninv(init("1",2,3))\nA\n' > steps.txt

# The examples, one per line, with the build folder's programs.
examples() {
  sed -n 's/^    \(\(build\/bin\/\)\?korvanel\(-cli\)\? .*\|printf .*| *\(build\/bin\/\)\?korvanel-cli .*\)$/\1/p' \
    "$source_dir/README.md"
  for page in console printing undo-and-pictures; do
    awk '/<pre>/{inside=1; next} /<\/pre>/{inside=0} inside' "$source_dir/src/ui/help/$page.html" |
      grep -E '^(korvanel(-cli)? |printf .*\| *korvanel-cli )' |
      sed 's/&lt;/</g; s/&gt;/>/g; s/&quot;/"/g; s/&amp;/\&/g'
  done
}

failures=0
count=0
while IFS= read -r line; do
  command=${line//build\/bin\//}
  # A desktop example needs the desktop program, which a console-only build lacks.
  if [[ $command == korvanel\ * && ! -x "$bin/korvanel" ]]; then
    echo "skipped (no desktop program): $line"
    continue
  fi
  count=$((count + 1))
  output=$(bash -c "$command" < /dev/null 2>&1)
  status=$?
  if [[ $status -ne 0 ]]; then
    echo "FAIL ($status): $line"
    echo "$output" | head -5
    failures=$((failures + 1))
  elif [[ $command == *'|| echo "failed"'* && $output != *failed* ]]; then
    echo "FAIL: the script should have stopped at its error: $line"
    failures=$((failures + 1))
  elif [[ $command =~ \#\ ([^ ]+:[0-9]+:[0-9]+:) && $output != *"${BASH_REMATCH[1]}"* ]]; then
    echo "FAIL: no ${BASH_REMATCH[1]} line: $line"
    echo "$output" | head -5
    failures=$((failures + 1))
  else
    echo "ok: $line"
  fi
done < <(examples)

[[ $count -ge 8 ]] || { echo "FAIL: only $count examples found"; exit 1; }
exit $((failures > 0))
