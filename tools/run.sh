#!/usr/bin/env bash
# Starts the desktop program when a display is available, else the console calculator.
cd "$(dirname "$0")/.."
if [[ -x build/bin/korvanel && ( -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ) ]]; then
  exec build/bin/korvanel "$@"
fi
exec build/bin/korvanel-cli "$@"
