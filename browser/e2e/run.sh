#!/usr/bin/env bash
# webket98 end to end in headless Chromium, run by the test command: a
# Debian FAQ page (fetched with apt-get download, a markup fixture only) and
# the fixtures of this folder are served on the loopback by the test
# itself; playwright-core comes from npm as the lock file pins it, installed
# in the build folder; the browser is Debian's chromium, never a download.
#
#   browser/e2e/run.sh <build folder>
# Exits 77 (skipped) when the base dictionaries are not built or the FAQ
# page cannot be fetched.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "$1" && pwd)
work=$build/webket98_e2e
mkdir -p "$work/faq" "$work/tmp"

if [ ! -f "$build/data/base/baseenru.dic" ]; then
  echo "base dictionaries not built: run data/build-dictionaries.sh $build/data/base" >&2
  exit 77
fi
command -v chromium >/dev/null || "$root/tools/ensure-packages.sh" chromium
command -v npm >/dev/null || "$root/tools/ensure-packages.sh" nodejs npm

cp "$here/package.json" "$here/package-lock.json" "$here/helpers.mjs" "$here"/*.test.mjs "$work/"
if ! cmp -s "$here/package-lock.json" "$work/node_modules/.ketrel-lock" 2>/dev/null; then
  (cd "$work" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --silent)
  cp "$here/package-lock.json" "$work/node_modules/.ketrel-lock"
fi

if ! compgen -G "$work/faq/debian-faq_*.deb" >/dev/null; then
  (cd "$work/faq" && apt-get download debian-faq >/dev/null 2>&1) || { echo "cannot fetch debian-faq" >&2; exit 77; }
fi
[ -f "$work/faq/x/usr/share/doc/debian/FAQ/basic-defs.en.html" ] || dpkg-deb -x "$work/faq"/debian-faq_*.deb "$work/faq/x"

export WEBKET98="$build/browser/webket98"
export KETREL_PAGE="$build/cli/ketrel-page"
export FAQ_DIR="$work/faq/x/usr/share/doc/debian/FAQ"
export FIXTURES="$here/fixtures"
export KEPT_LETTERS="$root/cli/testdata/kept_letters.tsv"
export OUT_DIR="$work"
export ZQLIB="$build/data/base" ZQTMP="$work/tmp" TMPDIR="$work/tmp"
# The C locale: the interface in its own language (Russian) unless a test
# asks for another, and dates as the interface writes them.
export LC_ALL=C.UTF-8 LANG=C.UTF-8
exec node --test --test-timeout=600000 --test-concurrency=1 "$work"/*.test.mjs
