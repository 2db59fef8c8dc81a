#!/usr/bin/env bash
# Makes the list of Debian packages whose gettext catalogues the corpus
# reads (data/messages/packages.txt), from apt-file's index of the files each
# package ships:
#
#   data/corpus/find-catalogue-packages.sh > data/messages/packages.txt
#
# A package is taken when it ships Russian messages and German or French
# ones too, and its download is small (under LIMIT bytes, 250 kB unless
# given), so that set-up fetches hundreds of catalogues in a few minutes; the
# packages already listed before are kept whatever their size (the interface
# text of the desktop's main programs). Text reserved for independent
# evaluation never enters: nothing of LibreOffice, nothing of the FAQ
# packages.
set -euo pipefail
limit=${LIMIT:-250000}
here=$(cd "$(dirname "$0")" && pwd)
listed=$here/../messages/packages.txt
command -v apt-file >/dev/null || { apt-get install -y -qq apt-file >&2 && apt-file update >&2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for l in ru de fr; do
  apt-file search -x "^/usr/share/locale/$l/LC_MESSAGES/[^/]+\\.mo\$" | cut -d: -f1 | sort -u >"$work/$l"
done
sort -u "$work/de" "$work/fr" | comm -12 "$work/ru" - | grep -Ev '^libreoffice|faq' >"$work/both"
xargs apt-cache show --no-all-versions <"$work/both" 2>/dev/null |
  awk '/^Package:/ {p = $2} /^Size:/ {print p, $2}' | sort -u >"$work/sizes"
kept=$(sed 's/#.*//' "$listed" 2>/dev/null | awk 'NF {print $1}' | sort -u || true)
echo "# Debian packages whose gettext catalogues give the message pairs of the"
echo "# corpus (Russian, German and French messages of the same English ids),"
echo "# made by data/corpus/find-catalogue-packages.sh. Each package goes whole"
echo "# into the training or the development part, by a hash of its name."
awk -v limit="$limit" -v kept="$kept" 'BEGIN {n = split(kept, k, "\n"); for (i = 1; i <= n; i++) keep[k[i]] = 1}
  $2 < limit || ($1 in keep) {print $1}' "$work/sizes"
