#!/usr/bin/env bash
# Sets up the data the system runs on in its data folder
# ($XDG_DATA_HOME/ketrel/, by default ~/.local/share/ketrel/). Safe to run
# again: what is present and valid is kept.
#
#   ./setup.sh [-v]
#
# It says one line for each step (the packages it fetches counted as they
# arrive); everything the steps print, the converter's statistics among
# it, goes into DATA/setup.log, named at the end. -v shows all of it as well.
set -euo pipefail
cd "$(dirname "$0")"

verbose=0
case "${1:-}" in
  -v | --verbose) verbose=1 ;;
  "") ;;
  *) echo "usage: ./setup.sh [-v]" >&2; exit 2 ;;
esac

data=${XDG_DATA_HOME:-$HOME/.local/share}/ketrel
mkdir -p "$data"
log=$data/setup.log
: >"$log"

# The step lines of the two scripts begin with their own label; the rest
# (statistics, apt's words, the converter's reports) is detail. The fetches
# run four at a time, each saying how many of its share it got: the sum is
# what has arrived.
progress() {
  local line wanted=0 arrived=0
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$log"
    if [ $verbose = 1 ]; then
      printf '%s\n' "$line"
      continue
    fi
    if [[ $line =~ ^Dictionaries:\ fetching\ ([0-9]+)\ packages ]]; then
      wanted=${BASH_REMATCH[1]} arrived=0
      printf '%s\n' "$line"
    elif [[ $line =~ ^Dictionaries:\ fetched\ ([0-9]+)\ of\ the\ ([0-9]+)\ packages ]]; then
      arrived=$((arrived + BASH_REMATCH[1]))
      printf 'Dictionaries: fetched %d of %d packages\n' "$arrived" "$wanted"
    elif [[ $line =~ ^(Dictionaries|Russian\ morphology\ data): ]]; then
      printf '%s\n' "$line"
    fi
  done
}

status=0
{
  data/fetch-morphology.sh "$data/ru-morph" &&
    data/build-dictionaries.sh "$data"
} 2>&1 | progress || status=$?
if [ $status -ne 0 ]; then
  [ $verbose = 1 ] || tail -n 20 "$log" >&2
  echo "setup.sh: the set-up failed; the whole log is in $log" >&2
  exit $status
fi
echo "The whole log, with the converter's statistics: $log"
