#!/usr/bin/env bash
# `make play`: opens the game in a window (the lobby; the table opens from a variant).
# Without a display it says how to play headless.
set -euo pipefail
build=${1:-build}
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/src/app/orvanta"
fi
cat <<TEXT
No display found. The game runs headless from a play script. Save these lines as play.txt
(the first ones close the start-up popups: the welcome grant, the calendar's news, the calendar):

wait 1
clickif WelcomePopUpClaimButton
wait 1
clickif CalendarAnnouncmentClose
wait 1
clickif CalendarClose
wait 1
clickif EpicJackpotAnouncmentOk
wait 1
screenshot lobby.png
click PageRight
wait 1
screenshot page2.png

then run: $build/src/app/orvanta --headless --script play.txt --seed 7
or draw one screen: $build/src/app/orvanta --screenshot lobby.png [--size 1024x768]
(the script language and the names of the controls are in README.md).
TEXT
