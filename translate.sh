#!/usr/bin/env bash
# The system's main job on a fresh Debian machine: installs what the build
# needs, builds the programs (release), sets up the data they run on in the
# data folder (the Russian morphology and the base dictionaries, see
# setup.sh), then translates an English text into Russian and prints it.
#
#   ./translate.sh [file]     (default: examples/english.txt; "-" reads standard input)
set -euo pipefail
cd "$(dirname "$0")"

tools/ensure-packages.sh cmake make g++ python3
# The libraries the configuration asks for: the page translator's HTML
# parser and the browser's server, page fetching and JSON.
tools/ensure-packages.sh pkg-config libgumbo-dev libcpp-httplib-dev libcurl4-openssl-dev nlohmann-json3-dev

build=${BUILD_DIR:-build-rel}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZQ_TESTS=OFF >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target ketrel ketrel-rugram >/dev/null

KETREL="$PWD/$build/cli/ketrel" KETREL_RUGRAM="$PWD/$build/data/ketrel-rugram" ./setup.sh >&2

# The program reads and writes the locale's coding (UTF-8).
input=${1:-examples/english.txt}
"$build/cli/ketrel" -Q --from en --to ru "$input"
