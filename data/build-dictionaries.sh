#!/usr/bin/env bash
# Builds the base dictionaries from open data into the data folder:
#
#   data/build-dictionaries.sh DATA_FOLDER
#
# 1. fetches the source packages from Debian (apt-get download, unpacked
#    with dpkg-deb, never installed) into DATA_FOLDER/sources/, and the
#    packages of translated text (the catalogue packages that
#    messages/packages.txt lists, the language packs, the manuals), which
#    data/corpus reads into the parallel corpus in DATA_FOLDER/corpus/
#    (training part for the converter, development part for
#    tools/evaluate.py);
# 2. converts them with the converter (data/dicconv), which aligns the
#    corpus's training part word by word (ketrel-align) to rank the senses,
#    into text dictionaries in DATA_FOLDER/text/ (base*.txt, with
#    base*.rejects beside them) and writes the prefix and word lists into
#    DATA_FOLDER; the named word lists of the rules (lists/lists-*.txt) are
#    installed beside them with their sums and checked (install_lists.py,
#    ketrel --check-lists);
# 3. gives the Russian words their grammar with the morphology kernel
#    (ketrel-rugram, over the Russian morphology data that
#    fetch-morphology.sh keeps in DATA_FOLDER/ru-morph) into
#    DATA_FOLDER/text/baseru.txt;
# 4. compiles each text dictionary into its binary dictionary in
#    DATA_FOLDER with the command-line program's dictionary operation, and
#    reads each one whole (ketrel --check-dictionary); a compiled dictionary
#    that fails that read is built again even when its source is unchanged;
# 5. counts the part-of-speech model of English (data/tagmodel) from the
#    training part of the corpus into DATA_FOLDER/tagsen.tgm.
#
# Safe to run again: packages already fetched are kept, and the conversion
# runs again only when its inputs changed. KETREL, KETREL_RUGRAM and
# KETREL_ALIGN name the three programs; otherwise they are looked for in the build folders and on
# PATH, and built (Release, in build-data/) when missing. KETREL_RU_MORPH
# names a folder that already holds the Russian morphology data (checked
# there, fetched only when invalid): it is linked in as DATA_FOLDER/ru-morph
# instead of being fetched into the data folder a second time.
set -euo pipefail

data=${1:?usage: build-dictionaries.sh DATA_FOLDER}
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
mkdir -p "$data"
data=$(cd "$data" && pwd)

packages=(mueller7-dict dict-freedict-eng-rus dict-freedict-deu-rus dict-freedict-fra-rus dict-freedict-fra-eng dict-freedict-fra-deu
          wordnet-base trans-de-en verbiste wngerman manpages-de)
sources=$data/sources
mkdir -p "$sources/debs"

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
# The converter runs on Python 3 with its standard library alone.
"$root/tools/ensure-packages.sh" python3
# Its sets of words are iterated in the order of their hashes, which Python
# draws anew for each run. Where that order could pick a winner the
# converter sorts or breaks the tie itself; a fixed seed keeps one overlooked
# place from making two builds of the same sources differ (a seed given in
# the environment is kept, so two builds can be compared under different
# ones).
export PYTHONHASHSEED=${PYTHONHASHSEED:-0}
# A compiled dictionary's header records when it was written: the time of
# the commit built from stands in for the clock, so that the bytes depend on
# the sources alone (SOURCE_DATE_EPOCH given in the environment is kept).
if [ -z "${SOURCE_DATE_EPOCH:-}" ] && epoch=$(git -C "$root" log -1 --format=%ct 2>/dev/null); then
  export SOURCE_DATE_EPOCH=$epoch
fi

# --- 1. Source packages ------------------------------------------------------
# Fetches the packages of a list that the folder lacks: folder, packages...
# Four downloads run at once, each saying when it is done. Fails (status 1,
# saying which) when apt-get cannot fetch them.
fetch_packages() {
  local folder=$1 p fetch status=0
  shift
  local missing=()
  mkdir -p "$folder"
  for p in "$@"; do
    compgen -G "$folder/${p}_*.deb" >/dev/null || missing+=("$p")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "Dictionaries: fetching ${#missing[@]} packages (${missing[*]:0:6}$([ ${#missing[@]} -gt 6 ] && echo " ..."))"
  if ! apt-cache show "${missing[0]}" >/dev/null 2>&1; then
    $sudo apt-get update -qq
  fi
  # apt's download user must be able to write the folder; a private
  # temporary folder keeps that simple.
  fetch=$(mktemp -d)
  chmod 755 "$fetch"
  local parts=4 k pids=()
  for ((k = 0; k < parts; k++)); do
    local share=()
    for ((p = k; p < ${#missing[@]}; p += parts)); do share+=("${missing[p]}"); done
    [ ${#share[@]} -gt 0 ] || continue
    (cd "$fetch" && apt-get download -qq "${share[@]}" 2>/dev/null &&
       echo "Dictionaries: fetched ${#share[@]} of the ${#missing[@]} packages") &
    pids+=($!)
  done
  for p in "${pids[@]}"; do wait "$p" || status=1; done
  mv "$fetch"/*.deb "$folder/" 2>/dev/null || true
  rm -rf "$fetch"
  if [ $status -ne 0 ]; then
    echo "Dictionaries: apt-get download of some of ${missing[*]} failed" >&2
    return 1
  fi
}
fetch_packages "$sources/debs" "${packages[@]}" || exit 1
stamp_debs=$(cd "$sources/debs" && ls -1 ./*.deb | sort | tr '\n' ' ')
if [ ! -f "$sources/root.stamp" ] || [ "$(cat "$sources/root.stamp")" != "$stamp_debs" ]; then
  echo "Dictionaries: unpacking the source packages"
  rm -rf "$sources/root"
  mkdir -p "$sources/root"
  for deb in "$sources"/debs/*.deb; do
    dpkg-deb -x "$deb" "$sources/root"
  done
  echo "$stamp_debs" >"$sources/root.stamp"
fi

# --- 1b. Parallel corpus ------------------------------------------------------
# Sentence pairs into Russian from Debian's translated text (data/corpus):
# the gettext catalogues of the packages messages/packages.txt lists, the
# language packs of the browser and the mail client beside their English
# strings, the image editor's manual and the manual pages in English,
# Russian, German and French. Each package, string file or page goes whole
# into the training part (which the converter aligns and learns from) or the
# development part (for tools/evaluate.py alone), into DATA_FOLDER/corpus/.
# Without them the dictionaries are built all the same, from the dictionary
# sources alone, and the set-up says so.
corpus_packages=(firefox-esr firefox-esr-l10n-ru firefox-esr-l10n-de firefox-esr-l10n-fr
                 thunderbird thunderbird-l10n-ru thunderbird-l10n-de thunderbird-l10n-fr
                 gimp-help-en gimp-help-ru gimp-help-de gimp-help-fr
                 manpages manpages-dev manpages-ru manpages-de manpages-fr)
mapfile -t message_packages < <(sed 's/#.*//' "$here/messages/packages.txt" | awk 'NF {print $1}')
corpus_sources=$sources/corpus
fetch_packages "$corpus_sources/debs" "${corpus_packages[@]}" "${message_packages[@]}" ||
  echo "Dictionaries: building without some of the corpus" >&2
stamp_corpus=$( (cd "$corpus_sources/debs" && ls -1 ./*.deb 2>/dev/null | sort; cat "$here/messages/packages.txt" "$here"/corpus/*.py) \
                | sha256sum | cut -d' ' -f1)
if [ ! -f "$data/corpus/corpus.stamp" ] || [ "$(cat "$data/corpus/corpus.stamp")" != "$stamp_corpus" ]; then
  echo "Dictionaries: reading the parallel corpus of ${#message_packages[@]} catalogue packages and ${#corpus_packages[@]} others"
  mkdir -p "$data/corpus"
  rm -f "$data/corpus/corpus.stamp"
  if (cd "$here" && python3 -m corpus --debs "$corpus_sources/debs" --root "$corpus_sources/root" \
        --packages "$here/messages/packages.txt" --out "$data/corpus" --jobs "$(nproc)"); then
    echo "$stamp_corpus" >"$data/corpus/corpus.stamp"
  else
    echo "Dictionaries: the corpus is incomplete (see above)" >&2
  fi
else
  echo "Dictionaries: corpus up to date in $data/corpus"
  cat "$data/corpus/report.txt"
fi
# The development pairs that measurements read used to be in messages/.
rm -rf "$data/messages"

# --- The two programs ----------------------------------------------------------
find_program() {  # name, variable value
  local name=$1 given=$2 dir
  if [ -n "$given" ]; then echo "$given"; return; fi
  for dir in build-ci build build-data; do
    for sub in cli data; do
      if [ -x "$root/$dir/$sub/$name" ]; then echo "$root/$dir/$sub/$name"; return; fi
    done
  done
  command -v "$name" || true
}
rugram=$(find_program ketrel-rugram "${KETREL_RUGRAM:-}")
ketrel=$(find_program ketrel "${KETREL:-}")
aligner=$(find_program ketrel-align "${KETREL_ALIGN:-}")
if [ -z "$rugram" ] || [ -z "$ketrel" ] || [ -z "$aligner" ]; then
  echo "Dictionaries: building ketrel, ketrel-rugram and ketrel-align (Release) in build-data/"
  "$root/tools/ensure-packages.sh" cmake make g++
  cmake -S "$root" -B "$root/build-data" -DCMAKE_BUILD_TYPE=Release -DZQ_TESTS=OFF >/dev/null
  cmake --build "$root/build-data" -j"$(nproc)" --target ketrel ketrel-rugram ketrel-align >/dev/null
  rugram=${rugram:-$root/build-data/data/ketrel-rugram}
  ketrel=${ketrel:-$root/build-data/cli/ketrel}
  aligner=${aligner:-$root/build-data/data/ketrel-align}
fi

# The Russian morphology data: the converter reads the Russian lemmas of the
# corpus through it, and the grammar step below the grammar of each word.
export KETREL_RUGRAM="$rugram"
if [ -n "${KETREL_RU_MORPH:-}" ]; then
  "$here/fetch-morphology.sh" "$KETREL_RU_MORPH"
  morph=$(cd "$KETREL_RU_MORPH" && pwd)
  # A folder of its own, placed there before, is kept; a link is renewed.
  if [ -L "$data/ru-morph" ] || [ ! -e "$data/ru-morph" ]; then
    ln -sfn "$morph" "$data/ru-morph"
  fi
fi
"$here/fetch-morphology.sh" "$data/ru-morph"

# --- 2. Conversion -------------------------------------------------------------
# The word-lists files (lists/lists-*.txt) are installed on their own
# below: a change of a list converts nothing again.
inputs=$( (echo "$stamp_debs $stamp_corpus"; cat "$here"/dicconv/*.py "$here"/core/*.txt; find "$here/lists" -maxdepth 1 -name '*.txt' ! -name 'lists-*' | sort | xargs cat; cat "$here"/align/*) | sha256sum | cut -d' ' -f1)
if [ -f "$data/text/convert.stamp" ] && [ "$(cat "$data/text/convert.stamp")" = "$inputs" ]; then
  echo "Dictionaries: text dictionaries up to date in $data/text"
else
  echo "Dictionaries: converting the sources into text dictionaries"
  rm -f "$data/text/convert.stamp"
  (cd "$here" && python3 -m dicconv --sources "$sources/root" --messages "$data/corpus" --out "$data" \
     --aligner "$aligner" --rugram "$rugram" --morphology "$data/ru-morph" --jobs "$(nproc)")
  echo "$inputs" >"$data/text/convert.stamp"
  rm -f "$data/text/baseru.txt"
fi

# --- 2b. Word lists -------------------------------------------------------------
# The named word lists the rules consult (lists/lists-<language>.txt) in the
# engine's code pages, each with its sum beside it, and the line index of the
# hand-written lexicons that the word dump names; then read as the engine
# reads them, so that a list that does not read, or that the program names
# and the file lacks, stops the set-up here rather than every translation.
python3 "$here/install_lists.py" --out "$data" --lists "$here/lists" --core "$here/core"
if ! problem=$("$ketrel" --check-lists "$data" 2>&1); then
  echo "Dictionaries: the word lists cannot be used: $problem" >&2
  exit 1
fi
[ -z "$problem" ] || echo "$problem"

# --- 3. Russian grammar ----------------------------------------------------------
# The kernel reads the Russian morphology data from the data folder; its JSON
# tables are compiled there into the compact file it reads at start-up. The
# training part of the corpus (never the development part) and the
# out-of-Russian dictionaries find the verbs' aspect partners the bilingual
# entries do not pair. Made again when the lemmas, the corpus or the program
# changed.
evidence=()
for f in "$data"/corpus/train-*.ru; do [ -f "$f" ] && evidence+=(--corpus "$f"); done
for f in baseruen baserude baserufr; do [ -f "$data/text/$f.txt" ] && evidence+=(--senses "$data/text/$f.txt"); done
grammar_inputs=$( (cat "$data/text/ru-lemmas.txt" "$here/rugram/ru_gram_tool.cpp" "$data/corpus/corpus.stamp" 2>/dev/null;
                   echo "${evidence[*]}") | sha256sum | cut -d' ' -f1)
if [ ! -s "$data/text/baseru.txt" ] || [ "$(cat "$data/text/baseru.stamp" 2>/dev/null)" != "$grammar_inputs" ]; then
  echo "Dictionaries: Russian grammar from the morphology kernel"
  rm -f "$data/text/baseru.stamp"
  "$rugram" "${evidence[@]}" "$data" <"$data/text/ru-lemmas.txt" >"$data/text/baseru.txt.tmp"
  mv "$data/text/baseru.txt.tmp" "$data/text/baseru.txt"
  echo "$grammar_inputs" >"$data/text/baseru.stamp"
fi

# --- 4. Binary dictionaries -------------------------------------------------------
# name, language of the dictionary
dictionaries=(baseenru:ENRU baseruen:RUEN basederu:DERU baserude:RUDE basefrru:FRRU baserufr:RUFR
              baseru:RU baseen:EN basede:DE basefr:FR)
# The dictionary operation of the command-line program, as it builds one
# dictionary: text dictionary, binary dictionary (whose name gives its
# language and kind). It sorts the input, asks nothing and replaces an older
# dictionary; the lines it cannot take are logged in the current folder.
compile_dictionary() {
  (cd "$data/text" && "$ketrel" -C -S -Q -N "$1" "$2")
}
# Whether a compiled dictionary still has the sum set-up recorded when it
# built it (a file from before set-up kept sums has none to compare).
check_sum() {
  local sums="$1.sha256"
  [ -f "$sums" ] || return 0
  (cd "$(dirname "$1")" && sha256sum --quiet --check "$(basename "$sums")" >/dev/null 2>&1) && return 0
  echo "its bytes differ from those set-up wrote"
  return 1
}
for item in "${dictionaries[@]}"; do
  name=${item%%:*} language=${item##*:}
  ext=dic
  [ ${#language} -eq 2 ] && ext=dig
  out=$data/$name.$ext
  if [ -f "$out" ] && [ "$out" -nt "$data/text/$name.txt" ]; then
    # A dictionary that is newer than its source is kept only when it reads
    # whole: every entry found through its index, the count and the header's
    # sum right. A damaged one (or one written before the header kept its
    # sum) is built again.
    # The whole read cannot see a changed letter inside an entry; the sum
    # that set-up kept when it built the file can.
    if problem=$("$ketrel" --check-dictionary "$out" 2>&1) && problem=$(check_sum "$out"); then
      [ -f "$out.sha256" ] || (cd "$data" && sha256sum "$name.$ext" >"$name.$ext.sha256")
      echo "Dictionaries: $name.$ext up to date"
      continue
    fi
    echo "Dictionaries: $name.$ext cannot be used as it is (${problem#ketrel: "$out": }); building it again"
  else
    echo "Dictionaries: building $name.$ext"
  fi
  # The file's kind follows its extension, so the program writes it in place
  # (through its own temporary file).
  if ! compile_dictionary "$data/text/$name.txt" "$out"; then
    echo "Dictionaries: building $name.$ext failed" >&2
    exit 1
  fi
  if ! problem=$("$ketrel" --check-dictionary "$out" 2>&1); then
    echo "Dictionaries: $name.$ext as built does not read whole: ${problem#ketrel: "$out": }" >&2
    exit 1
  fi
  (cd "$data" && sha256sum "$name.$ext" >"$name.$ext.sha256")
done

# --- 5. Part-of-speech model ------------------------------------------------------
# Where a word's entry holds a noun, verb or adjective reading besides its
# first, the analysis asks the model which one its neighbours make likely
# (data/tagmodel). It is counted from the program's own lookup and analysis
# of the training part's English side (never the development part) beside
# its Russian side, after the dictionaries it serves, so it is newer than
# they are: the engine leaves an older one unused. Made again when the
# corpus, the dictionary or the counting changed; without a corpus there is
# none, and the engine reads as before.
for language in en; do
  model=$data/tags$language.tgm
  source_side=$data/corpus/train-${language}ru.$language
  russian_side=$data/corpus/train-${language}ru.ru
  if [ ! -s "$source_side" ] || [ ! -s "$russian_side" ]; then
    echo "Dictionaries: no training corpus for $language, so no part-of-speech model"
    rm -f "$model" "$model.stamp"
    continue
  fi
  tag_inputs=$( (cat "$here"/tagmodel/*.py "$data/base${language}ru.dic.sha256" "$data/corpus/corpus.stamp" 2>/dev/null) |
               sha256sum | cut -d' ' -f1)
  if [ -s "$model" ] && [ "$model" -nt "$data/base${language}ru.dic" ] && [ "$(cat "$model.stamp" 2>/dev/null)" = "$tag_inputs" ]; then
    echo "Dictionaries: tags$language.tgm up to date"
    continue
  fi
  echo "Dictionaries: counting the part-of-speech model tags$language.tgm"
  rm -f "$model.stamp"
  (cd "$here" && python3 -m tagmodel --ketrel "$ketrel" --dictionaries "$data" --language "$language" \
     --source "$source_side" --russian "$russian_side" --out "$model" --jobs "$(nproc)")
  echo "$tag_inputs" >"$model.stamp"
done
echo "Dictionaries: ready in $data"
