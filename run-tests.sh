#!/usr/bin/env bash
# Installs what the build needs (on Debian), fetches the data the tests run
# on, builds every library and test
# program with AddressSanitizer and UndefinedBehaviorSanitizer, builds the
# fuzz targets with clang, and runs the fuzz targets briefly and then the
# tests.
set -euo pipefail
cd "$(dirname "$0")"

tools/ensure-packages.sh cmake make g++ clang libclang-rt-dev libgtest-dev libgmock-dev libbenchmark-dev python3 man-db groff-base
# The D-Bus service and its test: sdbus-c++, a session bus, Python's D-Bus module.
tools/ensure-packages.sh pkg-config libsdbus-c++-dev libsdbus-c++-bin libsystemd-dev dbus python3-dbus
# The install test: gdbus calls the installed service, desktop-file-validate
# reads the desktop entry.
tools/ensure-packages.sh libglib2.0-bin desktop-file-utils
# The page translator: gumbo under its document layer; its structure check
# runs Debian's chromium from Node (playwright-core from npm, pinned).
tools/ensure-packages.sh libgumbo-dev chromium
# Node.js may come from elsewhere than Debian, with an npm of its own that
# Debian's npm package conflicts with: Debian's pair only where none is there.
command -v npm >/dev/null 2>&1 || tools/ensure-packages.sh nodejs npm
# The browser webket98: its local server, page fetching and JSON.
tools/ensure-packages.sh libcpp-httplib-dev libcurl4-openssl-dev nlohmann-json3-dev

build=${BUILD_DIR:-build-ci}
jobs=${JOBS:-$(nproc)}

# The Russian morphology data the kernel's tests run on, fetched and checked
# into the build folder (kept when it is already there and valid).
data/fetch-morphology.sh "$build/data/ru-morph"

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DZQ_SANITIZE=ON -DZQ_BENCH=ON
cmake --build "$build" -j"$jobs"

# The ten base dictionaries, built from open data by the programs just built
# and over the morphology data fetched above, for the tests that look real
# sentences up in them. Without the source packages (no network) those tests
# skip and say why.
started=$SECONDS
built=$(cd "$build" && pwd)
if KETREL="$built/cli/ketrel" KETREL_RUGRAM="$built/data/ketrel-rugram" KETREL_ALIGN="$built/data/ketrel-align" \
    KETREL_RU_MORPH="$built/data/ru-morph" \
    data/build-dictionaries.sh "$built/data/base"; then
  echo "Base dictionaries: ready in $build/data/base ($((SECONDS - started)) s)"
else
  echo "Base dictionaries: not built; the tests that read them will skip" >&2
fi

# The readers of outside input run again under libFuzzer, built with clang,
# each over its seed corpus for a few thousand inputs.
fuzz=${FUZZ_BUILD_DIR:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$fuzz" -DCMAKE_BUILD_TYPE=Debug -DZQ_FUZZ=ON -DZQ_TESTS=OFF \
  -DZQ_FUZZ_BASE_DICTIONARIES="$built/data/base"
cmake --build "$fuzz" -j"$jobs"

if compgen -G "fuzz/*_fuzz.cpp" >/dev/null; then
  ctest --test-dir "$fuzz" --output-on-failure -j"$jobs"
fi
ctest --test-dir "$build" --output-on-failure -j"$jobs"
