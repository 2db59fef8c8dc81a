#!/usr/bin/env bash
# Installs those of the named Debian packages that are not installed yet
# (through sudo when not run as root), so that each set-up script states
# what it needs and a fresh machine gets it. apt's own output goes to
# standard error: the callers' standard output stays theirs.
#
#   tools/ensure-packages.sh package...
set -euo pipefail

missing=()
for p in "$@"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing ${missing[*]}" >&2
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
{
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
} >&2
