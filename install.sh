#!/usr/bin/env bash
# Installs the programs that ./translate.sh built, with their manuals, the
# D-Bus service, the desktop entry of webket98 and the C library with its
# header and pkg-config file, under a prefix (~/.local by default); or takes
# the last install away again.
#
#   ./install.sh [PREFIX]        install (/usr/local asks for sudo)
#   ./install.sh --uninstall     remove what the last install placed
#
# BUILD_DIR names the build folder, as for ./translate.sh (build-rel by
# default). The data the programs run on stays in the user's data folder,
# where ./setup.sh builds it.
set -euo pipefail
cd "$(dirname "$0")"

build=${BUILD_DIR:-build-rel}
if [ ! -f "$build/CMakeCache.txt" ]; then
  echo "install.sh: nothing is built in $build/: run ./translate.sh first" >&2
  exit 1
fi

# sudo only where the user cannot write.
as_owner() {
  local folder=$1
  shift
  while [ ! -e "$folder" ]; do folder=$(dirname "$folder"); done
  if [ -w "$folder" ]; then "$@"; else sudo "$@"; fi
}

if [ "${1:-}" = "--uninstall" ]; then
  manifest=$(cd "$build" && pwd)/install_manifest.txt
  [ -f "$manifest" ] || { echo "install.sh: nothing was installed from $build/" >&2; exit 1; }
  # The uninstall target's own script, run directly: nothing is written in
  # the build folder, with sudo or without.
  as_owner "$(head -n 1 "$manifest")" cmake -DMANIFEST="$manifest" -P cmake/uninstall.cmake
  exit 0
fi

prefix=${1:-$HOME/.local}
# The build is brought up to date first (nothing to do after ./translate.sh).
cmake --build "$build" -j"${JOBS:-$(nproc)}" >/dev/null
as_owner "$prefix" cmake --install "$build" --prefix "$prefix"
# An install through sudo leaves its list of files to the user, whose next
# install or uninstall reads and writes it.
[ -O "$build/install_manifest.txt" ] || sudo chown "$(id -u):$(id -g)" "$build/install_manifest.txt"
echo "Installed under $prefix: ketrel, ketrel-page and webket98 in $prefix/bin" \
  "(man ketrel, man webket98); the translator service starts on the first D-Bus call."
case ":$PATH:" in
  *":$prefix/bin:"*) ;;
  *) echo "Add $prefix/bin to PATH to run them by name." ;;
esac
