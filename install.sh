#!/usr/bin/env bash
# Installs the programs that ./translate.sh built, with their manuals, the
# D-Bus service, the desktop entry of webket98, the C library with its
# header and pkg-config file, and the browser extension's host registered
# with Chromium, Chrome and Firefox; or takes such an install away again.
#
#   ./install.sh [PREFIX]                install (~/.local by default)
#   ./install.sh --uninstall [PREFIX]    remove what the install under PREFIX placed
#
# A prefix under the home folder is the user's own: the host is registered in
# the user's browser folders (~/.config/chromium/NativeMessagingHosts,
# ~/.config/google-chrome/NativeMessagingHosts, ~/.mozilla/native-messaging-hosts)
# and nothing is written outside the prefix and those. Any other prefix
# (/usr/local) is for all users: the system's browser folders, and sudo
# where the user cannot write. KETREL_NATIVE_HOSTS=user|system|none chooses
# otherwise.
#
# Every file is first installed into a scratch folder, so the whole list is
# known before anything is placed; that list (with the folders the install
# creates) is written into PREFIX/share/ketrel/install-manifest.txt before
# the first file, so an install stopped half way is taken away as a whole
# one is. BUILD_DIR names the build folder, as for ./translate.sh (build-rel
# by default). The data the programs run on stays in the user's data
# folder, where ./setup.sh builds it.
set -euo pipefail
caller=$PWD
cd "$(dirname "$0")"

usage() { echo "usage: ./install.sh [PREFIX] | ./install.sh --uninstall [PREFIX]" >&2; exit 2; }
uninstall=0
if [ "${1:-}" = "--uninstall" ]; then uninstall=1; shift; fi
case "${1:-}" in -*) usage ;; esac
[ $# -le 1 ] || usage
prefix=${1:-$HOME/.local}
[ "${prefix#/}" != "$prefix" ] || prefix=$caller/$prefix
prefix=${prefix%/}
manifest=$prefix/share/ketrel/install-manifest.txt

# The nearest folder of a path that exists.
existing() {
  local path=$1
  while [ ! -e "$path" ] && [ ! -L "$path" ]; do path=$(dirname "$path"); done
  echo "$path"
}
# sudo when some of the paths (files or folders to be written) are in a
# folder the user cannot write; nothing when all are the user's.
sudo_for() {
  local path folder
  [ "$(id -u)" -eq 0 ] && return 0
  for path in "$@"; do
    folder=$(existing "$(dirname "$path")")
    if [ ! -w "$folder" ] || { [ -e "$path" ] && [ ! -w "$path" ] && [ ! -L "$path" ]; }; then
      if ! command -v sudo >/dev/null 2>&1; then
        echo "install.sh: $folder is not writable and there is no sudo; choose a prefix of your own (./install.sh ~/.local)" >&2
        return 1
      fi
      echo sudo
      return 0
    fi
  done
}

# What an uninstall leaves: the user's data, settings and cache, in one line.
say_what_is_left() {
  local data=${XDG_DATA_HOME:-$HOME/.local/share}/ketrel
  local config=${XDG_CONFIG_HOME:-$HOME/.config}/ketrel
  local cache=${XDG_CACHE_HOME:-$HOME/.cache}/ketrel
  local left=() folders=() f
  for f in "$data" "$config" "$cache"; do
    [ -d "$f" ] || continue
    folders+=("$f")
    case $f in
      "$data") left+=("the data folder $f ($(du -sh "$f" | cut -f1))") ;;
      "$config") left+=("the settings in $f") ;;
      *) left+=("the cache in $f") ;;
    esac
  done
  if [ ${#left[@]} -gt 0 ]; then
    local joined
    joined=$(printf '%s, ' "${left[@]}")
    echo "Left in place: ${joined%, }; to remove: rm -rf ${folders[*]}"
  fi
}

if [ $uninstall = 1 ]; then
  if [ ! -f "$manifest" ]; then
    echo "install.sh: nothing was installed under $prefix (no $manifest);" \
      "name the prefix of the install: ./install.sh --uninstall PREFIX" >&2
    exit 1
  fi
  mapfile -t entries <"$manifest"
  files=() folders=()
  for e in "${entries[@]}"; do
    case $e in
      */) folders+=("${e%/}") ;;
      /*) files+=("$e") ;;
    esac
  done
  sudo=$(sudo_for "${files[@]}" "$manifest") || exit 1
  removed=0
  for f in "${files[@]}"; do
    if [ -e "$f" ] || [ -L "$f" ]; then
      $sudo rm -f "$f"
      removed=$((removed + 1))
    fi
  done
  # The folders the install made, the deepest first, when nothing else is
  # in them now.
  mapfile -t folders < <(printf '%s\n' "${folders[@]}" | awk 'NF' | sort -r)
  for f in "${folders[@]}"; do
    [ -d "$f" ] && $sudo rmdir "$f" 2>/dev/null || true
  done
  echo "Uninstalled from $prefix: $removed files removed."
  say_what_is_left
  exit 0
fi

build=${BUILD_DIR:-build-rel}
if [ ! -f "$build/CMakeCache.txt" ]; then
  echo "install.sh: nothing is built in $build/: run ./translate.sh first" >&2
  exit 1
fi
# The build is brought up to date first (nothing to do after ./translate.sh);
# a build folder of another user's is installed as it stands.
if [ -w "$build" ]; then
  cmake --build "$build" -j"${JOBS:-$(nproc)}" >/dev/null
fi

stage=$(mktemp -d "${TMPDIR:-/tmp}/ketrel-install-XXXXXX")
trap 'rm -rf "$stage"' EXIT
log=$stage.log
if ! DESTDIR=$stage cmake --install "$build" --prefix "$prefix" --strip >"$log" 2>&1; then
  cat "$log" >&2
  rm -f "$log"
  echo "install.sh: the install into a scratch folder failed; nothing was placed" >&2
  exit 1
fi
rm -f "$log"

# The files in the order they are placed, and the folders that do not exist
# yet (which the uninstall removes again when they are empty).
mapfile -t files < <(cd "$stage" && find . ! -type d | sed 's|^\.||' | LC_ALL=C sort)
files+=("$manifest")
declare -A new_folders=()
for f in "${files[@]}"; do
  folder=$(dirname "$f")
  while [ ! -e "$folder" ]; do
    new_folders[$folder]=1
    folder=$(dirname "$folder")
  done
done
sudo=$(sudo_for "${files[@]}") || exit 1
[ -z "$sudo" ] || echo "Installing under $prefix needs root: asking sudo." >&2

# The list first, with what an earlier install under this prefix listed, so
# that the uninstall takes away both.
list=$stage.manifest
{
  printf '%s\n' "${files[@]}"
  for folder in "${!new_folders[@]}"; do printf '%s/\n' "$folder"; done
  if [ -f "$manifest" ]; then cat "$manifest"; fi
} | awk '!seen[$0]++' >"$list"
$sudo mkdir -p "$(dirname "$manifest")"
$sudo cp "$list" "$manifest.new"
$sudo chmod 644 "$manifest.new"
$sudo mv -f "$manifest.new" "$manifest"
rm -f "$list"

# Each file goes in under a new name and then replaces the old one, so a
# program that is running is not written over.
placed=0
for f in "${files[@]}"; do
  [ "$f" != "$manifest" ] || continue
  if ! { $sudo mkdir -p "$(dirname "$f")" &&
         $sudo cp -P --preserve=mode,timestamps "$stage$f" "$f.ketrel-new" &&
         $sudo mv -f -T "$f.ketrel-new" "$f"; }; then
    $sudo rm -f "$f.ketrel-new" 2>/dev/null || true
    echo "install.sh: placing $f failed after $placed of $((${#files[@]} - 1)) files;" \
      "./install.sh --uninstall $prefix takes away what was placed" >&2
    exit 1
  fi
  placed=$((placed + 1))
done

hosts=$(printf '%s\n' "${files[@]}" | grep '/org.ketrel.page_translator.json$' | xargs -r -n1 dirname | tr '\n' ' ')
echo "Installed $placed files under $prefix: ketrel, ketrel-page, webket98 and ketrel-page-host in $prefix/bin" \
  "(man ketrel, man webket98); the translator service starts on the first D-Bus call."
[ -z "$hosts" ] || echo "ketrel-page-host is registered with the browsers in ${hosts% }."
echo "The list of installed files: $manifest (./install.sh --uninstall${1:+ $prefix} takes them away)."
case ":$PATH:" in
  *":$prefix/bin:"*) ;;
  *) echo "Add $prefix/bin to PATH to run them by name." ;;
esac
