#!/usr/bin/env bash
# Installs what the build needs (on Debian), fetches the data the tests run
# on, builds every library and test program with AddressSanitizer and
# UndefinedBehaviorSanitizer, builds the fuzz targets with clang, and runs
# the fuzz targets briefly and then the tests.
#
# The stages overlap where one waits on another: the base dictionaries (made
# by three of the programs, which are built first) and the fuzz targets are
# built while the rest of the sanitizer build goes on. Each stage's time is
# printed at the end; the output of those in the background goes into
# BUILD_DIR/test-logs/ and is shown when it fails.
set -euo pipefail
cd "$(dirname "$0")"

started_all=$SECONDS
timings=()
# Runs a stage and notes its time: name, command...
timed() {
  local name=$1 begun=$SECONDS status=0
  shift
  "$@" || status=$?
  timings+=("$(printf '%6d s  %s' $((SECONDS - begun)) "$name")")
  return $status
}
report_times() {
  echo "Stage times (the background ones overlap the others):"
  printf '%s\n' "${timings[@]}"
  echo "$(printf '%6d s' $((SECONDS - started_all)))  the whole test command, with $jobs jobs," \
    "load average $(cut -d' ' -f1-3 /proc/loadavg) at the end"
}

packages() {
  tools/ensure-packages.sh --with-recommends cmake make g++ clang libclang-rt-dev libgtest-dev libgmock-dev \
    libbenchmark-dev python3 man-db groff-base
  # The D-Bus service and its test: sdbus-c++, a session bus, Python's D-Bus module.
  tools/ensure-packages.sh --with-recommends pkg-config libsdbus-c++-dev libsdbus-c++-bin libsystemd-dev dbus python3-dbus
  # The install tests: gdbus calls the installed service, desktop-file-validate
  # reads the desktop entry, setpriv runs install.sh as an ordinary user.
  tools/ensure-packages.sh --with-recommends libglib2.0-bin desktop-file-utils util-linux
  # The page translator: gumbo under its document layer; its structure check
  # runs Debian's chromium from Node (playwright-core from npm, pinned).
  tools/ensure-packages.sh --with-recommends libgumbo-dev chromium
  # Node.js may come from elsewhere than Debian, with an npm of its own that
  # Debian's npm package conflicts with: Debian's pair only where none is there.
  command -v npm >/dev/null 2>&1 || tools/ensure-packages.sh --with-recommends nodejs npm
  # The browser webket98: its local server, page fetching and JSON.
  tools/ensure-packages.sh --with-recommends libcpp-httplib-dev libcurl4-openssl-dev nlohmann-json3-dev
}
build=${BUILD_DIR:-build-ci}
jobs=${JOBS:-$(nproc)}
fuzz=${FUZZ_BUILD_DIR:-build-fuzz}
# A compilation made before (another build of the same sources, an earlier
# run) is taken from ccache when it is installed.
launcher=()
if command -v ccache >/dev/null 2>&1 && [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ]; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
timed "packages" packages

# The Russian morphology data the kernel's tests run on, fetched and checked
# into the build folder (kept when it is already there and valid).
timed "morphology" data/fetch-morphology.sh "$build/data/ru-morph"

timed "configure" cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DZQ_SANITIZE=ON -DZQ_BENCH=ON "${launcher[@]}"
built=$(cd "$build" && pwd)
logs=$built/test-logs
rm -rf "$logs"
mkdir -p "$logs"

# Output of a background stage, shown when it failed: name, log.
show_failure() {
  echo "run-tests: $1 failed; its output ($2):" >&2
  tail -n 60 "$2" >&2
}

# The three programs the base dictionaries are built with come first, so
# that the dictionaries build while everything else does.
timed "build: ketrel, ketrel-rugram, ketrel-align" cmake --build "$build" -j"$jobs" --target ketrel ketrel-rugram ketrel-align

# The ten base dictionaries, built from open data by those programs and over
# the morphology data fetched above, for the tests that look real sentences
# up in them. Without the source packages (no network) those tests skip and
# say why.
base_dictionaries() {
  local begun=$SECONDS
  if KETREL="$built/cli/ketrel" KETREL_RUGRAM="$built/data/ketrel-rugram" KETREL_ALIGN="$built/data/ketrel-align" \
      KETREL_RU_MORPH="$built/data/ru-morph" \
      data/build-dictionaries.sh "$built/data/base" >"$logs/base-dictionaries.log" 2>&1; then
    echo "Base dictionaries: ready in $build/data/base ($((SECONDS - begun)) s)"
  else
    tail -n 20 "$logs/base-dictionaries.log" >&2
    echo "Base dictionaries: not built (the whole log: $logs/base-dictionaries.log); the tests that read them will skip" >&2
  fi
}
# The readers of outside input run again under libFuzzer, built with clang,
# each over its seed corpus for a few thousand inputs. Only the targets and
# what they link are built there: the programs are the sanitizer build's.
mapfile -t fuzz_targets < <(cd fuzz && ls -1 -- *_fuzz.cpp 2>/dev/null | sed 's/\.cpp$//')
fuzz_build() {
  [ ${#fuzz_targets[@]} -gt 0 ] || return 0
  CC=clang CXX=clang++ cmake -S . -B "$fuzz" -DCMAKE_BUILD_TYPE=Debug -DZQ_FUZZ=ON -DZQ_TESTS=OFF \
    -DZQ_FUZZ_BASE_DICTIONARIES="$built/data/base" "${launcher[@]}" >"$logs/fuzz-build.log" 2>&1 &&
    cmake --build "$fuzz" -j"$jobs" --target "${fuzz_targets[@]}" >>"$logs/fuzz-build.log" 2>&1
}
# A stage in the background, its time and status noted in the log folder:
# name, command...
in_background() {
  local name=$1
  shift
  (
    begun=$SECONDS
    status=0
    "$@" || status=$?
    printf '%6d s  %s (in the background)\n' $((SECONDS - begun)) "$name" >"$logs/$name.time"
    exit $status
  ) &
}
in_background base-dictionaries base_dictionaries
data_pid=$!
in_background fuzz-build fuzz_build
fuzz_pid=$!

build_status=0
timed "build: the rest" cmake --build "$build" -j"$jobs" || build_status=$?
data_status=0
wait $data_pid || data_status=$?
fuzz_status=0
wait $fuzz_pid || fuzz_status=$?
timings+=("$(cat "$logs/base-dictionaries.time")" "$(cat "$logs/fuzz-build.time")")
if [ $build_status -ne 0 ] || [ $data_status -ne 0 ] || [ $fuzz_status -ne 0 ]; then
  [ $fuzz_status -eq 0 ] || show_failure "the fuzz build" "$logs/fuzz-build.log"
  [ $data_status -eq 0 ] || show_failure "the base dictionaries" "$logs/base-dictionaries.log"
  report_times
  exit 1
fi

# CTest's output, shown and kept for the count at the end: log, ctest arguments...
ctest_logged() {
  local log=$1
  shift
  ctest "$@" 2>&1 | tee "$log"
}
fuzz_tests_status=0
if compgen -G "fuzz/*_fuzz.cpp" >/dev/null; then
  timed "fuzz targets" ctest_logged "$logs/fuzz-tests.log" --test-dir "$fuzz" --output-on-failure -j"$jobs" ||
    fuzz_tests_status=$?
fi
# The browser tests (RUN_SERIAL) run alone: beside the others, on a loaded
# machine, their timing checks failed.
tests_status=0
timed "tests" ctest_logged "$logs/tests.log" --test-dir "$build" --output-on-failure -j"$jobs" || tests_status=$?
echo
report_times
# The two runs of CTest added up: "N% tests passed, F tests failed out of T",
# and the skipped ones listed after it.
total=0 failed=0 skipped=0
for log in "$logs/fuzz-tests.log" "$logs/tests.log"; do
  [ -f "$log" ] || continue
  if line=$(grep -oE '[0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1) && [ -n "$line" ]; then
    failed=$((failed + ${line%% *}))
    total=$((total + ${line##* }))
  fi
  skipped=$((skipped + $(grep -cE '^[[:space:]]*[0-9]+ - .* \(Skipped\)$' "$log" || true)))
done
echo "Tests: $((total - failed - skipped)) passed, $failed failed, $skipped skipped"
[ $fuzz_tests_status -eq 0 ] && [ $tests_status -eq 0 ]
