#!/usr/bin/env bash
# Sets up the data the system runs on in its data folder
# ($XDG_DATA_HOME/ketrel/, by default ~/.local/share/ketrel/). Safe to run
# again: what is present and valid is kept.
set -euo pipefail
cd "$(dirname "$0")"

data=${XDG_DATA_HOME:-$HOME/.local/share}/ketrel
data/fetch-morphology.sh "$data/ru-morph"
data/build-dictionaries.sh "$data"
