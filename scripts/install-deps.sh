#!/usr/bin/env bash
# Installs the Debian packages the build needs: every name listed in
# scripts/packages/*.txt (one a line, '#' starts a comment), or in the list files given as
# arguments instead. Only missing packages are installed; as root directly, otherwise
# through sudo.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -gt 0 ] || set -- "$here"/packages/*.txt

wanted=$(cat "$@" | sed 's/#.*//' | tr -s ' \t' '\n' | sed '/^$/d' | sort -u)
missing=()
for pkg in $wanted; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  run=()
elif command -v sudo >/dev/null 2>&1; then
  run=(sudo)
else
  echo "error: packages missing (${missing[*]}) and this user is neither root nor has sudo;" >&2
  echo "       install them with: apt-get install ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${run[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq || { echo "error: apt-get update failed" >&2; exit 1; }
"${run[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}" \
  || { echo "error: apt-get install failed for: ${missing[*]}" >&2; exit 1; }
