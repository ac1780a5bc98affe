#!/usr/bin/env bash
# Installs what the native build and its tests need, when it is missing (Debian).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# One package a line; comments after '#'.
mapfile -t packages < <(sed 's/#.*//' "$here/packages-native.txt" | awk 'NF {print $1}')
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
