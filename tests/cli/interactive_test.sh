#!/usr/bin/env bash
# Drives korvanel-cli in a real terminal (a private tmux server): the prompt
# appears, a command is evaluated, the up arrow recalls it from the history,
# and :quit ends the program with status 0. Exits 77 (skipped) without tmux.
set -u
program=${1:?usage: interactive_test.sh PATH-TO-korvanel-cli}
command -v tmux >/dev/null 2>&1 || { echo "tmux is not installed: skipped"; exit 77; }

work=$(mktemp -d)
# The history file goes to the test's own folder, never to the user's.
export XDG_STATE_HOME="$work/state"
socket="korv-cli-test-$$"
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $1"
  echo "--- screen ---"
  tmux -L "$socket" capture-pane -p -t cli 2>/dev/null
  exit 1
}

screen() { tmux -L "$socket" capture-pane -p -t cli; }

# Waits until the screen shows pattern at least count times (default 1), for up
# to 30 s: a machine busy with the rest of the suite may be slow to draw.
wait_for() {
  local pattern=$1 count=${2:-1}
  for _ in $(seq 1 300); do
    if [[ $(screen | grep -cF -- "$pattern") -ge $count ]]; then return 0; fi
    sleep 0.1
  done
  return 1
}

# Starts the program with the given options in a fresh tmux session "cli",
# under bash, which outlives a Ctrl+C that the program itself handles, and a
# SIGHUP that the line editor passes on to the whole process group.
start() {
  rm -f "$work/status"
  printf '%s\n' "#!/bin/bash" "trap true HUP" "XDG_STATE_HOME=\"$XDG_STATE_HOME\" \"$program\" $*" \
    "echo \$? > \"$work/status\"" "sleep 30" >"$work/run.sh"
  chmod +x "$work/run.sh"
  tmux -L "$socket" kill-session -t cli 2>/dev/null
  # A busy machine may refuse the first server start; a few tries, then the reason.
  local try
  for try in 1 2 3; do
    tmux -L "$socket" -f /dev/null new-session -d -s cli -x 160 -y 50 "$work/run.sh" \
      2>"$work/tmux.err" && return 0
    sleep 0.5
  done
  fail "tmux could not start: $(cat "$work/tmux.err")"
}

# Sends :quit and waits for exit status 0.
quit() {
  tmux -L "$socket" send-keys -t cli ':quit' Enter
  for _ in $(seq 1 100); do
    [[ -s "$work/status" ]] && break
    sleep 0.1
  done
  [[ -s "$work/status" ]] || fail ":quit did not end the program"
  status=$(cat "$work/status")
  [[ $status == 0 ]] || fail "exit status $status after :quit"
}

start

wait_for "korvanel>" || fail "no prompt"
tmux -L "$socket" send-keys -t cli '@1/5' Enter
wait_for "Re 0.2  Im 0" || fail "@1/5 was not evaluated"
wait_for "korvanel>" 2 || fail "no prompt after the first command"

# The up arrow brings the last command back to the prompt; Enter runs it again.
tmux -L "$socket" send-keys -t cli Up
wait_for "korvanel> @1/5" 2 || fail "the up arrow did not recall @1/5"
tmux -L "$socket" send-keys -t cli Enter
wait_for "Re 0.2  Im 0" 2 || fail "the recalled command was not evaluated"

quit

# The history survives a restart: the up arrow recalls the last session's
# :quit, and once more the command before it.
grep -qF "@1/5" "$XDG_STATE_HOME/korvanel/history" || fail "no history file was written"
start
wait_for "korvanel>" || fail "no prompt after the restart"
tmux -L "$socket" send-keys -t cli Up Up
wait_for "korvanel> @1/5" || fail "the up arrow did not recall the last session's @1/5"
tmux -L "$socket" send-keys -t cli C-u
quit

# --no-history neither reads nor writes the file.
start --no-history
wait_for "korvanel>" || fail "no prompt with --no-history"
tmux -L "$socket" send-keys -t cli Up
sleep 0.5
screen | grep -qF "korvanel> :quit" && fail "--no-history read the history"
tmux -L "$socket" send-keys -t cli C-u '@1/4' Enter
wait_for "Re 0.25  Im 0" || fail "@1/4 was not evaluated with --no-history"
quit
grep -qF "@1/4" "$XDG_STATE_HOME/korvanel/history" && fail "--no-history wrote the history"
# A FIFO as the history file neither hangs the start nor is read; the
# program says it is skipped. A symbolic link there keeps its target as it was.
history="$XDG_STATE_HOME/korvanel/history"
rm -f "$history"
mkfifo "$history"
start
wait_for "korvanel>" || fail "a FIFO as the history file hung the start"
wait_for "is skipped: it is not a regular file" || fail "the skipped FIFO was not reported"
tmux -L "$socket" send-keys -t cli '@1/8' Enter
wait_for "Re 0.125  Im 0" || fail "@1/8 was not evaluated with a FIFO history"
quit
[[ -p "$history" ]] || fail "the FIFO history was replaced"
rm -f "$history"
echo "keep me" >"$work/target"
ln -s "$work/target" "$history"
start
wait_for "korvanel>" || fail "no prompt with a linked history file"
wait_for "is skipped: it is a symbolic link" || fail "the skipped link was not reported"
tmux -L "$socket" send-keys -t cli '@1/8' Enter
wait_for "Re 0.125  Im 0" || fail "@1/8 was not evaluated with a linked history"
quit
[[ $(cat "$work/target") == "keep me" ]] || fail "the history overwrote the link's target"
rm -f "$history"

# SIGHUP (the terminal closed) at the prompt ends the program with 129, its
# history saved.
start
wait_for "korvanel>" || fail "no prompt for the hang-up session"
tmux -L "$socket" send-keys -t cli '@1/16' Enter
wait_for "Re 0.0625  Im 0" || fail "@1/16 was not evaluated"
program_pid=$(pgrep -P "$(tmux -L "$socket" display -p -t cli '#{pane_pid}')" -x korvanel-cli)
[[ -n $program_pid ]] || fail "the program's process was not found"
kill -HUP "$program_pid"
for _ in $(seq 1 100); do
  [[ -s "$work/status" ]] && break
  sleep 0.1
done
[[ $(cat "$work/status" 2>/dev/null) == 129 ]] || fail "status $(cat "$work/status" 2>/dev/null) after SIGHUP"
grep -qF "@1/16" "$history" || fail "the history was not saved after SIGHUP"

# Waits until the last line on the screen is an empty prompt.
wait_prompt() {
  for _ in $(seq 1 100); do
    if [[ $(screen | grep -v '^ *$' | tail -n 1) == "korvanel>" ]]; then return 0; fi
    sleep 0.1
  done
  return 1
}

# Ctrl+C at the prompt drops the line typed so far and prompts again.
start --no-history
wait_for "korvanel>" || fail "no prompt for the Ctrl+C session"
tmux -L "$socket" send-keys -t cli 'rows(1)'
tmux -L "$socket" send-keys -t cli C-c
wait_for "korvanel>" 2 || fail "no fresh prompt after Ctrl+C"
tmux -L "$socket" send-keys -t cli '@2/5' Enter
wait_for "Re 0.4  Im 0" || fail "the line after Ctrl+C was not evaluated alone"
quit

# While a long command runs, its progress line shows after a second and
# Ctrl+C cancels it (quiet, so no display scrolls the message away).
start --no-history -q
wait_for "korvanel>" || fail "no prompt for the cancel session"
# Order 1000: long enough that the line shows well before the command ends,
# however fast the eigenvalues come on this machine.
tmux -L "$socket" send-keys -t cli 'init("1/(x+y-1)+x/(y+2)",1000,1000)' Enter
wait_for "korvanel>" 2 || fail "no prompt after init"
tmux -L "$socket" send-keys -t cli 'qr_alg(U)' Enter
wait_for "(Ctrl+C cancels)" || fail "no progress line"
tmux -L "$socket" send-keys -t cli C-c
wait_for "-:2:1: Command cancelled" || fail "Ctrl+C did not cancel the command"
wait_prompt || fail "no prompt after the cancelled command"
# A product of large operands has a progress line of its own and cancels too.
tmux -L "$socket" send-keys -t cli 'init("1/(x+y-1)+x/(y+2)",1500,1500)' Enter
wait_for "korvanel>" 4 || fail "no prompt after the large init"
tmux -L "$socket" send-keys -t cli 'U*U' Enter
wait_for "Matrix product: " || fail "no progress line for the product"
tmux -L "$socket" send-keys -t cli C-c
wait_for "-:4:1: Command cancelled" || fail "Ctrl+C did not cancel the product"
wait_prompt || fail "no prompt after the cancelled product"
# At a terminal a failed command is reported and the session goes on, status 0.
quit
echo "PASS"
