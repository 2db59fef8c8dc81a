#!/usr/bin/env bash
# Installs those of the named Debian packages that are not installed yet
# (through sudo when not run as root), so that each set-up script states
# what it needs and a fresh machine gets it. apt's own output goes to
# standard error: the callers' standard output stays theirs.
#
#   tools/ensure-packages.sh [--with-recommends] package...
#
# A user's install takes only what is named and what it cannot run without;
# --with-recommends (the test command's) takes the recommended packages too,
# as the test machines have always had them (chromium's fonts).
set -euo pipefail

recommends=--no-install-recommends
if [ "${1:-}" = "--with-recommends" ]; then recommends=""; shift; fi
missing=()
for p in "$@"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing ${missing[*]}" >&2
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
# No recommended packages unless asked (they once brought a terminal emulator
# that became the default one), and no installed package upgraded unless a
# new one needs its newer version.
{
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $recommends --no-upgrade "${missing[@]}"
} >&2
