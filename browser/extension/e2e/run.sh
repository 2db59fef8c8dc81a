#!/usr/bin/env bash
# The browser extension end to end in Debian's headless Chromium, run by the
# test command: the extension loaded unpacked into a temporary profile, its
# host ketrel-page-host (of this build) registered in that profile, and a
# fixture site served on the loopback by the test itself. playwright-core
# comes from npm as webket98's lock file pins it, installed in the build
# folder; the browser is Debian's chromium, never a download.
#
#   browser/extension/e2e/run.sh <build folder>
# Exits 77 (skipped) when the base dictionaries are not built.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
build=$(cd "$1" && pwd)
work=$build/extension_e2e
rm -rf "$work/profile" "$work/config" "$work/extension"
mkdir -p "$work/tmp" "$work/config"

if [ ! -f "$build/data/base/baseenru.dic" ]; then
  echo "base dictionaries not built: run data/build-dictionaries.sh $build/data/base" >&2
  exit 77
fi
command -v chromium >/dev/null || "$root/tools/ensure-packages.sh" chromium
command -v npm >/dev/null || "$root/tools/ensure-packages.sh" nodejs npm

lock=$root/browser/e2e/package-lock.json
cp "$root/browser/e2e/package.json" "$lock" "$here"/*.test.mjs "$work/"
if ! cmp -s "$lock" "$work/node_modules/.ketrel-lock" 2>/dev/null; then
  (cd "$work" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --silent)
  cp "$lock" "$work/node_modules/.ketrel-lock"
fi

export EXTENSION_SOURCE="$root/browser/extension"
export PAGE_HOST="$build/browser/extension/ketrel-page-host"
export OUT_DIR="$work"
# The largest page of the structure check, when it has fetched the pages.
export LARGE_PAGE="${LARGE_PAGE:-$build/browser_test/pages/x/usr/share/debian-reference/ch09.fr.html}"
# The host reads webket98's settings from a configuration folder of the
# test's own, and the dictionaries this build made.
export XDG_CONFIG_HOME="$work/config"
export ZQLIB="$build/data/base" ZQTMP="$work/tmp" TMPDIR="$work/tmp"
exec node --test --test-timeout=600000 --test-concurrency=1 "$work"/*.test.mjs
