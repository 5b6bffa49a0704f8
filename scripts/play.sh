#!/usr/bin/env bash
# Starts the game from the build folder given as $1.
set -euo pipefail
build=${1:-build}
if [ -x "$build/src/app/orvanta" ]; then
  exec "$build/src/app/orvanta" "${@:2}"
fi
echo "Built everything. Playable yet: the poker rules, through 'build/tools/paytables/orvanta-paytables stats all'; the game window arrives with the table."
