#!/usr/bin/env bash
# Installs the local object store used by the upload test into DEST (default: beside this
# script) from package-lock.json. Does nothing when that lock file is already installed there;
# concurrent callers wait for each other.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dest=${1:-$here}
command -v npm >/dev/null 2>&1 || { echo "error: npm is not installed" >&2; exit 1; }
mkdir -p "$dest"
exec 9>"$dest/.install.lock"
flock 9
stamp="$dest/node_modules/.orvanta-lock"
if [ -f "$stamp" ] && cmp -s "$stamp" "$here/package-lock.json" && [ -f "$dest/serve.js" ]; then
  exit 0
fi
if [ "$dest" != "$here" ]; then
  cp "$here/package.json" "$here/package-lock.json" "$here/serve.js" "$dest/"
fi
(cd "$dest" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
cp "$here/package-lock.json" "$stamp"
