#!/usr/bin/env bash
# The structure check of translated pages in headless Chromium, run by the
# test command: every page of Debian's FAQ and of the Debian Reference in
# English, German and French (used as markup fixtures only) and of Python's
# tutorial in English is fetched with apt-get download into the build folder, translated into Russian by
# ketrel-page, and compared in the browser with its original
# (structure.test.mjs). page_bench builds its pages from the same fixtures.
# Node's playwright-core comes from npm as the lock file pins it, installed
# in the build folder; the browser is Debian's chromium, never a download.
#
#   controls/pagectl/browser_test/run.sh <build folder>
# Exits 77 (skipped) when the base dictionaries are not built, or the pages
# or playwright-core cannot be fetched.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
build=$(cd "$1" && pwd)
work=$build/browser_test
mkdir -p "$work/pages" "$work/out" "$work/tmp" "$work/config"

if [ ! -f "$build/data/base/baseenru.dic" ]; then
  echo "base dictionaries not built: run data/build-dictionaries.sh $build/data/base" >&2
  exit 77
fi
command -v chromium >/dev/null || "$root/tools/ensure-packages.sh" chromium
command -v npm >/dev/null || "$root/tools/ensure-packages.sh" nodejs npm

cp "$here/package.json" "$here/package-lock.json" "$here/structure.test.mjs" "$work/"
if ! cmp -s "$here/package-lock.json" "$work/node_modules/.ketrel-lock" 2>/dev/null; then
  (cd "$work" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --silent) ||
    { echo "cannot install playwright-core from npm" >&2; exit 77; }
  cp "$here/package-lock.json" "$work/node_modules/.ketrel-lock"
fi

for p in debian-faq debian-faq-de debian-faq-fr debian-reference-en debian-reference-de debian-reference-fr; do
  [ -f "$work/pages/.$p" ] && continue
  if ! compgen -G "$work/pages/${p}_*.deb" >/dev/null; then
    (cd "$work/pages" && apt-get download "$p" >/dev/null 2>&1) || { echo "cannot fetch $p" >&2; exit 77; }
  fi
  dpkg-deb -x "$work/pages/${p}"_*.deb "$work/pages/x"
  touch "$work/pages/.$p"
done

# Python's tutorial as Sphinx writes it (code between words, links around
# code, numbered headings): the version's own package, which python3-doc
# names, fetched the same way.
if [ ! -f "$work/pages/.python-doc" ]; then
  pydoc=$(apt-cache depends python3-doc 2>/dev/null | sed -n 's/^ *Depends: \(python3\.[0-9]*-doc\)$/\1/p' | head -1)
  [ -n "$pydoc" ] || { echo "cannot find the package of python3-doc" >&2; exit 77; }
  if ! compgen -G "$work/pages/${pydoc}_*.deb" >/dev/null; then
    (cd "$work/pages" && apt-get download "$pydoc" >/dev/null 2>&1) || { echo "cannot fetch $pydoc" >&2; exit 77; }
  fi
  dpkg-deb -x "$work/pages/${pydoc}"_*.deb "$work/pages/x"
  touch "$work/pages/.python-doc"
fi

export KETREL_PAGE="$build/cli/ketrel-page"
export PYDOC_DIR
PYDOC_DIR=$(compgen -G "$work/pages/x/usr/share/doc/python3.*/html/tutorial" | head -1)
export FAQ_DIR="$work/pages/x/usr/share/doc/debian/FAQ"
export REFERENCE_DIR="$work/pages/x/usr/share/debian-reference"
export OUT_DIR="$work/out"
export ZQLIB="$build/data/base" ZQTMP="$work/tmp" TMPDIR="$work/tmp" XDG_CONFIG_HOME="$work/config"
exec node --test --test-timeout=3000000 "$work/structure.test.mjs"
