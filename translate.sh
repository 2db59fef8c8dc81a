#!/usr/bin/env bash
# The system's main job on a fresh Debian machine: installs every package
# its programs need, builds all of them (release), sets up the data they
# run on in the data folder (the Russian morphology and the base
# dictionaries, see setup.sh), then translates an English text into Russian
# and prints it. Each stage says what it does on standard error; the
# translation alone goes to standard output.
#
#   ./translate.sh [file]     (default: examples/english.txt; "-" reads standard input)
#
# BUILD_DIR names the build folder (build-rel by default; relative to the
# source folder, or absolute), JOBS the number of build jobs (all cores by
# default).
set -euo pipefail
# A file named by the caller is found from the caller's folder.
input=${1:-}
if [ -n "$input" ] && [ "$input" != "-" ] && [ "${input#/}" = "$input" ]; then input=$PWD/$input; fi
cd "$(dirname "$0")"
input=${input:-examples/english.txt}

build=${BUILD_DIR:-build-rel}
jobs=${JOBS:-$(nproc)}
stages=5
stage() { printf '[%d/%d] %s\n' "$1" "$stages" "$2" >&2; }

stage 1 "Packages: the compiler, CMake and the libraries of the programs (installed when missing)"
tools/ensure-packages.sh cmake make g++ python3 pkg-config
# The page translator's HTML parser; the browser's server, page fetching
# and JSON; the D-Bus service; and what the programs call on at run time:
# the session bus, gdbus to call the service, xdg-open for webket98 --open,
# man for the manuals.
tools/ensure-packages.sh libgumbo-dev libcpp-httplib-dev libcurl4-openssl-dev nlohmann-json3-dev \
  libsdbus-c++-dev libsdbus-c++-bin libsystemd-dev dbus libglib2.0-bin xdg-utils man-db

stage 2 "Configuring the release build in $build/"
mkdir -p "$build"
build=$(cd "$build" && pwd)
log=$build/translate-build.log
if ! cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZQ_TESTS=OFF >"$log" 2>&1; then
  tail -n 30 "$log" >&2
  echo "translate.sh: the configuration failed; the whole log is in $log" >&2
  exit 1
fi

stage 3 "Building every program with $jobs jobs (the log: $log)"
# The build says how far it is ("[ 42%] Building ..."): on a terminal that is one
# line rewritten in place, elsewhere a line every tenth.
started=$SECONDS
show_progress() {
  local line percent shown=-1
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$log"
    if [[ $line =~ ^\[\ *([0-9]+)%\] ]]; then
      percent=${BASH_REMATCH[1]}
    elif [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]]; then  # Ninja's "[12/345]"
      percent=$((100 * BASH_REMATCH[1] / BASH_REMATCH[2]))
    else
      continue
    fi
    if [ -t 2 ]; then
      [ "$percent" != "$shown" ] && printf '\r      %3d%%, %d s' "$percent" $((SECONDS - started)) >&2
    elif [ $((percent / 10)) -gt $((shown / 10)) ] || [ "$shown" -lt 0 ]; then
      printf '      %3d%%, %d s\n' "$percent" $((SECONDS - started)) >&2
    fi
    shown=$percent
  done
  [ -t 2 ] && [ "$shown" -ge 0 ] && printf '\n' >&2
  return 0
}
if ! cmake --build "$build" -j"$jobs" 2>&1 | show_progress; then
  grep -B2 -A12 -m3 -E 'error|Error' "$log" >&2 || tail -n 40 "$log" >&2
  echo "translate.sh: the build failed; the whole log is in $log" >&2
  exit 1
fi
echo "      built in $((SECONDS - started)) s: $build/cli/ketrel, $build/cli/ketrel-page, $build/browser/webket98," \
  "$build/automation/dbus/ketrel-translatord" >&2

stage 4 "Setting up the data in ${XDG_DATA_HOME:-$HOME/.local/share}/ketrel/ (kept when present and valid)"
started=$SECONDS
KETREL="$build/cli/ketrel" KETREL_RUGRAM="$build/data/ketrel-rugram" ./setup.sh >&2
echo "      data ready in $((SECONDS - started)) s" >&2

stage 5 "Translating $input from English into Russian"
# The program reads and writes the locale's coding (UTF-8).
"$build/cli/ketrel" -Q --from en --to ru "$input"
