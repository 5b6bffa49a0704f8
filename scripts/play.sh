#!/usr/bin/env bash
# `make play`: the game table is not built yet, so this says what runs today and, when a
# display is there, opens the developer gallery window.
set -euo pipefail
build=${1:-build}
echo "Playable yet: the developer gallery window (orvanta --gallery) and the poker rules through 'orvanta-paytables stats all'; the game table arrives with its issue."
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/src/app/orvanta" --gallery
fi
echo "No display found: try '$build/src/app/orvanta --gallery --screenshot gallery.png' for a picture of it."
