#!/usr/bin/env python3
"""Damages each data file the programs read, one damage at a time, and
checks that no damage passes unnoticed:

  tools/damage_matrix.py --ketrel build-rel/cli/ketrel --data ~/.local/share/ketrel \\
      --work /tmp/ketrel-damage [--jobs 3] [--report matrix.tsv]

The data folder is only read. Its files are copied once into WORK/clean;
each case is a folder of links to that copy in which the one damaged
file is a copy of its own (so the checksum memo, kept in WORK/cache, knows
every file but that one, which is new to it). For every file (each base
dictionary, the Russian morphology, its compiled tables, the part-of-speech
model, the prefix lists and the non-translatable words), every damage
(truncated to half, one bit flipped at four places with the size and the
modification time kept, a zeroed block, the file missing, a wrong version
number where the file has one) and every direction, a fixed text is
translated, and the run is classified against the run on the clean copy:

  refused   non-zero status and a message on standard error
  same      status 0 and the same output
  reported  status 0, another output, and a message the clean run lacks
  SILENT    status 0, another output and no new message
  mute      non-zero status without a message

The counts by file and class are printed; the cases that are SILENT or
mute are listed. The status is 1 when there is one. --files keeps the
files whose name holds one of the given words.
"""

import argparse
import collections
import concurrent.futures
import os
import shutil
import subprocess
import sys

DIRECTIONS = [("en", "ru"), ("ru", "en"), ("de", "ru"), ("ru", "de"), ("fr", "ru"), ("ru", "fr")]

# The fixed texts: a few sentences of each language that reach the parts
# the damages hit (a noun or verb the part-of-speech model decides, German
# separable verbs, identifiers left as they stand, Russian forms).
TEXTS = {
    "en": "Open the file and read the license. The license is valid. Your changes were saved.\n"
          "The program could not find the printer. Check the settings of the network and try again.\n"
          "Debian uses the CPU to sort the files. Select the text and copy it to the clipboard.\n"
          "The program will not be able to start. The antimalware tool supports multiuser and nonlinear modes.\n",
    "de": "Er macht die Tür auf. Die Datei wurde nicht gefunden. Bitte wählen Sie einen Drucker aus.\n"
          "Das Programm lädt die Daten herunter. Ihre Änderungen wurden gespeichert.\n"
          "Der Antivirenscanner und der Mikrokontroller sind halbautomatisch.\n",
    "fr": "Le fichier n'a pas été trouvé. Veuillez choisir une imprimante. Vos modifications ont été enregistrées.\n"
          "Le programme télécharge les données. Ouvrez le fichier et lisez la licence.\n"
          "Le contre-exemple et le microcontrôleur sont hyperactifs.\n",
    "ru": "Ваши изменения были сохранены. Программа не смогла найти принтер. Проверьте настройки сети.\n"
          "Откройте файл и прочитайте лицензию. Выберите текст и скопируйте его в буфер обмена.\n"
          "Мальчик читал интересную книгу в большой комнате.\n"
          "Антивирусный суперсервер и микроконтроллер. Это мегабайт и гиперссылка на минисервер.\n",
}

DICTIONARY_VERSION_AT = len("KETREL DICTIONARY FILE, FORMAT ")  # the format digit of the signature
RU_TABLES_VERSION_AT = 8                                         # a little-endian 32-bit version


def data_files(data):
    """The files the programs read, as paths relative to the data folder."""
    names = []
    for name in sorted(os.listdir(data)):
        if name.endswith((".dic", ".dig", ".pre", ".tgm")) or name == "words.not":
            names.append(name)
    morph = os.path.join(data, "ru-morph")
    if os.path.isdir(morph):
        for name in sorted(os.listdir(morph)):
            if name.endswith((".dawg", ".array", ".json", ".bin")) and name != "meta.json":
                names.append("ru-morph/" + name)
    return names


def flip(path, at, bit=0):
    """Flips one bit at `at`, keeping the size and the modification time."""
    st = os.stat(path)
    with open(path, "r+b") as f:
        f.seek(at)
        b = f.read(1)
        f.seek(at)
        f.write(bytes([b[0] ^ (1 << bit)]))
    os.utime(path, ns=(st.st_atime_ns, st.st_mtime_ns))


def damages(name, size):
    """(label, function of the damaged copy's path) for one file."""
    out = [("truncated", lambda p: os.truncate(p, size // 2))]
    # Four places: near the start (past a dictionary's header), a third and
    # two thirds in, and near the end.
    for label, at in (("flip-start", min(size - 1, 200)), ("flip-third", size // 3), ("flip-2/3", 2 * size // 3),
                      ("flip-end", max(0, size - 20))):
        out.append((label, lambda p, at=at: flip(p, at)))

    def zero(p):
        st = os.stat(p)
        with open(p, "r+b") as f:
            start = max(0, size // 2 - 2048)
            f.seek(start)
            f.write(bytes(min(4096, size - start)))
        os.utime(p, ns=(st.st_atime_ns, st.st_mtime_ns))

    out.append(("zeroed-block", zero))
    out.append(("missing", os.unlink))
    version = None
    if name.endswith((".dic", ".dig")):
        version = lambda p: put(p, DICTIONARY_VERSION_AT, b"4")
    elif name.endswith("ru-tables.bin"):
        def version(p):
            with open(p, "rb") as f:
                f.seek(RU_TABLES_VERSION_AT)
                v = int.from_bytes(f.read(4), "little")
            put(p, RU_TABLES_VERSION_AT, (v + 1).to_bytes(4, "little"))
    elif name.endswith(".tgm"):
        def version(p):
            with open(p, "rb") as f:
                head = f.read(16)
            digit = head[len(b"ketrel-tags "):len(b"ketrel-tags ") + 1]
            put(p, len(b"ketrel-tags "), b"1" if digit != b"1" else b"2")
    if version is not None:
        out.append(("wrong-version", version))
    return out


def put(path, at, data):
    st = os.stat(path)
    with open(path, "r+b") as f:
        f.seek(at)
        f.write(data)
    os.utime(path, ns=(st.st_atime_ns, st.st_mtime_ns))


def clean_copy(data, work):
    clean = os.path.join(work, "clean")
    if os.path.isdir(clean):
        shutil.rmtree(clean)
    os.makedirs(os.path.join(clean, "ru-morph"))
    for name in os.listdir(data):
        src = os.path.join(data, name)
        # Beside the files read, what set-up leaves beside them (the sums,
        # the model's record); not the sources, corpus and text folders.
        if os.path.isfile(src):
            shutil.copy2(src, os.path.join(clean, name))
    morph = os.path.join(data, "ru-morph")
    for name in os.listdir(morph):
        shutil.copy2(os.path.join(morph, name), os.path.join(clean, "ru-morph", name))
    return clean


def case_folder(clean, work, index):
    """A folder of links to the clean copy's files (symbolic: a hard link
    would change each file's change time, and the memo would know none)."""
    folder = os.path.join(work, "cases", str(index))
    if os.path.isdir(folder):
        shutil.rmtree(folder)
    os.makedirs(os.path.join(folder, "ru-morph"))
    for sub in ("", "ru-morph"):
        for name in os.listdir(os.path.join(clean, sub)):
            src = os.path.join(clean, sub, name)
            if os.path.isfile(src):
                os.symlink(src, os.path.join(folder, sub, name))
    return folder


def translate(ketrel, folder, source, target, env):
    env = dict(env, ZQLIB=folder)
    p = subprocess.run([ketrel, "--from", source, "--to", target], input=TEXTS[source].encode("utf-8"),
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env, timeout=300)
    return p.returncode, p.stdout, p.stderr


def classify(run, clean_run):
    status, out, err = run
    _, clean_out, clean_err = clean_run
    message = err.strip() != b"" and err != clean_err
    if status != 0:
        return "refused" if err.strip() else "mute"
    if out == clean_out:
        return "same"
    return "reported" if message else "SILENT"


def run_case(args):
    ketrel, clean, work, index, name, label, damage, env, baseline = args
    folder = case_folder(clean, work, index)
    path = os.path.join(folder, name)
    # The damaged file is a copy of its own, never the clean copy's inode.
    os.unlink(path)
    shutil.copy2(os.path.join(clean, name), path)
    damage(path)
    results = []
    for source, target in DIRECTIONS:
        status, out, err = translate(ketrel, folder, source, target, env)
        # A message names the case's folder where the clean run names its
        # own: the same message either way is no report of the damage.
        run = (status, out, err.replace(os.fsencode(folder), os.fsencode(clean)))
        results.append((name, label, source + target, classify(run, baseline[(source, target)]),
                        run[0], run[2].decode("utf-8", "replace").strip().replace("\n", " | ")[:300]))
    shutil.rmtree(folder)
    return results


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--ketrel", required=True)
    p.add_argument("--data", required=True, help="the data folder (only read)")
    p.add_argument("--work", required=True, help="a scratch folder for the copies")
    p.add_argument("--jobs", type=int, default=3)
    p.add_argument("--report", help="write every case as a tab-separated line")
    p.add_argument("--files", nargs="*", help="only the files whose name holds one of these")
    a = p.parse_args(argv)

    ketrel = os.path.abspath(a.ketrel)
    work = os.path.abspath(a.work)
    os.makedirs(work, exist_ok=True)
    names = data_files(a.data)
    if a.files:
        names = [n for n in names if any(w in n for w in a.files)]
    clean = clean_copy(a.data, work)
    # A memo, settings and temporary folder of the matrix's own.
    env = dict(os.environ, XDG_CACHE_HOME=os.path.join(work, "cache"), XDG_CONFIG_HOME=os.path.join(work, "config"),
               LC_ALL="C.UTF-8")
    baseline = {}
    for source, target in DIRECTIONS:
        baseline[(source, target)] = translate(ketrel, clean, source, target, env)
        status, out, err = baseline[(source, target)]
        if status != 0:
            print(f"damage_matrix: the clean copy does not translate {source}{target} ({status}): "
                  f"{err.decode('utf-8', 'replace')}", file=sys.stderr)
            return 2
        if err.strip():
            print(f"damage_matrix: note: the clean copy says, {source}{target}: "
                  f"{err.decode('utf-8', 'replace').strip()}", file=sys.stderr)
    jobs = []
    for name in names:
        size = os.path.getsize(os.path.join(clean, name))
        for label, damage in damages(name, size):
            jobs.append((ketrel, clean, work, len(jobs), name, label, damage, env, baseline))
    rows = []
    with concurrent.futures.ThreadPoolExecutor(max(1, a.jobs)) as pool:
        for results in pool.map(run_case, jobs):
            rows.extend(results)
    classes = ["refused", "same", "reported", "SILENT", "mute"]
    by_file = collections.defaultdict(collections.Counter)
    total = collections.Counter()
    for name, _, _, cls, _, _ in rows:
        by_file[name][cls] += 1
        total[cls] += 1
    print("file\t" + "\t".join(classes))
    for name in names:
        print(name + "\t" + "\t".join(str(by_file[name][c]) for c in classes))
    print("all\t" + "\t".join(str(total[c]) for c in classes) + f"\t({len(rows)} runs)")
    bad = [r for r in rows if r[3] in ("SILENT", "mute")]
    for name, label, direction, cls, status, err in bad:
        print(f"{cls}: {name} {label} {direction} (status {status}) {err}")
    if a.report:
        with open(a.report, "w") as f:
            f.write("file\tdamage\tdirection\tclass\tstatus\tmessage\n")
            for r in rows:
                f.write("\t".join(str(x) for x in r) + "\n")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
