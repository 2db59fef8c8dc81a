#!/usr/bin/env bash
# Runs the README's commands as a newcomer does: on a clean clone of the
# committed tree, with a home folder of its own (so that the data folder,
# the install under ~/.local and the settings all start empty, and nothing
# of the caller's is touched), inside a session bus of its own. Every line of
# the README's ```sh blocks runs, in order, from the clone's root; each must
# succeed (a block fenced otherwise, such as the test command, which builds
# everything again, is not run). Then ./translate.sh runs a second time. At
# the end it prints every figure the README states: how long each command
# took, the first run's build and data stages, the second run, what was
# downloaded, and the sizes of the build folder, the data folder and the
# install, with the machine and its load.
#
#   tools/check-readme.sh [WORK_FOLDER]
#
# The build runs without ccache (a newcomer has none) unless KEEP_CCACHE=1;
# JOBS sets the build jobs as for translate.sh. A line that starts the
# browser is run until it has printed the address it serves, then stopped.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-$(mktemp -d /tmp/ketrel-readme-XXXXXX)}
mkdir -p "$work"
work=$(cd "$work" && pwd)

if [ "${IN_SESSION:-}" != 1 ]; then
  tools=$repo/tools
  "$tools/ensure-packages.sh" git dbus
  rm -rf "$work/ketrel" "$work/home"
  git clone --quiet "$repo" "$work/ketrel"
  mkdir -p "$work/home"
  if [ "${KEEP_CCACHE:-}" != 1 ]; then
    unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER
  fi
  # A home of its own: ~ in the README's commands means it. The session bus
  # takes the home from the user database, not from HOME: the data folder
  # (where it finds services) is named to it.
  exec env -u XDG_CACHE_HOME -u ZQLIB HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" \
    XDG_CONFIG_HOME="$work/home/.config" \
    PATH="$work/home/.local/bin:$PATH" IN_SESSION=1 MANPAGER=cat PAGER=cat \
    dbus-run-session -- "$0" "$work"
fi

cd "$work/ketrel"
load_at_start=$(cut -d' ' -f1-3 /proc/loadavg)
log=$work/readme-commands.log
: >"$log"
times=()
# The README's ```sh lines, without blank and comment lines; a line that
# ends in a backslash goes on on the next.
mapfile -t commands < <(awk '/^```sh$/ {on = 1; next} /^```/ {on = 0}
  on && NF && $1 !~ /^#/ {if (sub(/\\$/, "")) {held = held $0; next} print held $0; held = ""}' README.md)
[ ${#commands[@]} -gt 0 ] || { echo "check-readme: the README has no \`\`\`sh block" >&2; exit 1; }

for command in "${commands[@]}"; do
  echo "\$ $command" | tee -a "$log" >&2
  started=$(date +%s%N)
  program=${command%% *}
  if [[ ${program##*/} == webket98 && $command != *--help* && $command != *--version* ]]; then
    # The browser serves until it is stopped: it must say where.
    out=$work/webket98.out
    set +e
    timeout -k 5 20 bash -c "$command" >"$out" 2>&1
    status=$?
    set -e
    cat "$out" >>"$log"
    if [ $status -ne 124 ] || ! grep -q '^webket98: open http://127.0.0.1:' "$out"; then
      echo "check-readme: the browser did not serve (status $status): $(head -c 400 "$out")" >&2
      exit 1
    fi
  elif ! bash -o pipefail -c "$command" >>"$log" 2>&1; then
    echo "check-readme: failed: $command (the output: $log)" >&2
    tail -n 20 "$log" >&2
    exit 1
  fi
  tenths=$((($(date +%s%N) - started) / 100000000))
  times+=("$(printf '%6d.%d s  %s' $((tenths / 10)) $((tenths % 10)) "$command")")
done

# The first run's two long stages, as translate.sh reported them.
build_s=$(grep -m1 -oE '^ +built in [0-9]+ s' "$log" | grep -oE '[0-9]+' || echo "?")
data_s=$(grep -m1 -oE '^ +data ready in [0-9]+ s' "$log" | grep -oE '[0-9]+' || echo "?")
# Run again, as a user does the next time: everything is kept.
started=$(date +%s%N)
./translate.sh >>"$log" 2>&1
tenths=$((($(date +%s%N) - started) / 100000000))
again="$((tenths / 10)).$((tenths % 10)) s"

echo
echo "Every command of the README ran, on $(nproc) cores ($(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'))," \
  "$(free -g | awk '/^Mem/ {print $2}') GB, $(. /etc/os-release && echo "$PRETTY_NAME");" \
  "load average $load_at_start at the start, $(cut -d' ' -f1-3 /proc/loadavg) at the end:"
printf '%s\n' "${times[@]}"
echo "The first ./translate.sh: building $build_s s, setting up the data $data_s s; run again: $again"
size() { [ -e "$1" ] && du -sh "$1" | cut -f1 || echo "-"; }
data=$HOME/.local/share/ketrel
debs() { find "$data/sources" -name '*.deb' "$@" 2>/dev/null; }
echo "Downloaded: $(debs | wc -l) packages, $(debs -print0 | du -ch --files0-from=- 2>/dev/null | tail -n 1 | cut -f1)" \
  "($(find "$data/sources/debs" -name '*.deb' 2>/dev/null | wc -l) of dictionaries, the rest translated text)," \
  "and the Russian morphology"
echo "Sizes: build folder $(size build-rel); data folder $(size "$data") (of which the fetched packages and what was" \
  "unpacked from them $(size "$data/sources"), morphology $(size "$data/ru-morph")," \
  "dictionaries $(du -ch "$data"/*.dic "$data"/*.dig 2>/dev/null | tail -n 1 | cut -f1))"
installed=$data/install-manifest.txt
if [ -f "$installed" ]; then
  echo "Installed: $(grep -v '/$' "$installed" | tr '\n' '\0' | du -ch --files0-from=- 2>/dev/null | tail -n 1 | cut -f1)" \
    "in $(grep -vc '/$' "$installed") files (counted before the README's uninstall, if any)"
fi
