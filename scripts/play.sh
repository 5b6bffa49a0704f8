#!/usr/bin/env bash
# `make play`: opens the game in a window (the lobby; the table opens from a variant).
# Without a display it says how to play headless.
set -euo pipefail
build=${1:-build}
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/src/app/orvanta"
fi
cat <<TEXT
No display found. The game runs headless from a play script, for example:

  printf 'screenshot lobby.png\nclick PageRight\nwait 1\nscreenshot page2.png\n' > play.txt
  $build/src/app/orvanta --headless --script play.txt --seed 7

or draws one screen: $build/src/app/orvanta --screenshot lobby.png [--size 1024x768]
(the script language and the names of the controls are in README.md).
TEXT
