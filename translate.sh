#!/usr/bin/env bash
# The system's main job on a fresh Debian machine: installs every package
# its programs need, builds all of them (release), sets up the data they
# run on in the data folder (the Russian morphology and the base
# dictionaries, see setup.sh), then translates an English text into Russian
# and prints it. Each stage says what it does on standard error in a line
# or two, its progress counted as it goes; what the tools print goes into
# logs named at the end (-v shows it as well). The translation alone goes to
# standard output.
#
#   ./translate.sh [-v] [file]     (default: examples/english.txt; "-" reads standard input)
#
# BUILD_DIR names the build folder (build-rel by default; relative to the
# source folder, or absolute), JOBS the number of build jobs (all cores by
# default).
set -euo pipefail
verbose=0
if [ "${1:-}" = "-v" ] || [ "${1:-}" = "--verbose" ]; then verbose=1; shift; fi
# A file named by the caller is found from the caller's folder.
input=${1:-}
if [ -n "$input" ] && [ "$input" != "-" ] && [ "${input#/}" = "$input" ]; then input=$PWD/$input; fi
cd "$(dirname "$0")"
input=${input:-examples/english.txt}

build=${BUILD_DIR:-build-rel}
jobs=${JOBS:-$(nproc)}
stages=5
stage() { printf '[%d/%d] %s\n' "$1" "$stages" "$2" >&2; }

mkdir -p "$build"
build=$(cd "$build" && pwd)
log=$build/translate-build.log
: >"$log"
# The output of a step: into the log, and shown with -v.
to_log() { if [ $verbose = 1 ]; then tee -a "$log" >&2; else cat >>"$log"; fi; }

stage 1 "Packages: the compiler, CMake and the libraries of the programs (installed when missing, without recommended ones)"
# The compiler and build tools; the page translator's HTML parser; the
# browser's server, page fetching and JSON; the D-Bus service; and what the
# programs call on at run time: the session bus, gdbus to call the service,
# xdg-open for webket98 --open, man for the manuals.
needed=(cmake make g++ python3 pkg-config libgumbo-dev libcpp-httplib-dev libcurl4-openssl-dev nlohmann-json3-dev
        libsdbus-c++-dev libsdbus-c++-bin libsystemd-dev dbus libglib2.0-bin xdg-utils man-db)
missing=()
for p in "${needed[@]}"; do dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p"); done
if [ ${#missing[@]} -gt 0 ]; then
  echo "      installing ${#missing[@]} of the ${#needed[@]} packages: ${missing[*]}" >&2
  if ! tools/ensure-packages.sh "${missing[@]}" 2>&1 | to_log; then
    tail -n 20 "$log" >&2
    echo "translate.sh: installing the packages failed; the whole log is in $log" >&2
    exit 1
  fi
else
  echo "      all ${#needed[@]} are installed" >&2
fi

stage 2 "Configuring the release build in $build/"
if ! cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZQ_TESTS=OFF 2>&1 | to_log; then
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
    # Jobs of several targets report their own shares: the count shown only grows.
    [ "$percent" -gt "$shown" ] || continue
    if [ -t 2 ]; then
      printf '\r      %3d%%, %d s' "$percent" $((SECONDS - started)) >&2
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
# The three programs the set-up runs are this build's: named, set-up has
# none to build again.
KETREL="$build/cli/ketrel" KETREL_RUGRAM="$build/data/ketrel-rugram" KETREL_ALIGN="$build/data/ketrel-align" ./setup.sh $([ $verbose = 1 ] && echo -v) | sed -u 's/^/      /' >&2
echo "      data ready in $((SECONDS - started)) s" >&2

stage 5 "Translating $input from English into Russian"
# The program reads and writes the locale's coding (UTF-8).
"$build/cli/ketrel" -Q --from en --to ru "$input"
