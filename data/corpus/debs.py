"""The files of Debian packages (.deb) that the corpus reads, taken out of
the packages without installing them or running anything of theirs."""

import os
import re
import tarfile

# What the corpus reads of a package: message catalogues, the string
# archives of the browser and the mail client, the manual's pages and the
# manual pages.
_WANTED = re.compile(
    r"^\./usr/share/locale/(?:ru|de|fr)/LC_MESSAGES/[^/]+\.mo$"
    r"|(?:^|/)omni\.ja$|/langpack-[a-z-]+@[a-z-]+\.mozilla\.org\.xpi$"
    r"|^\./usr/share/gimp/2\.0/help/(?:en|ru|de|fr)/[^/]+\.html$"
    r"|^\./usr/share/man/(?:(?:ru|de|fr)/)?man\w+/[^/]+\.gz$"
)


def _data_member(deb):
    """(offset, size, name) of the data archive inside a .deb (an ar
    archive); None when the file is not one."""
    with open(deb, "rb") as f:
        if f.read(8) != b"!<arch>\n":
            return None
        while True:
            header = f.read(60)
            if len(header) < 60:
                return None
            name = header[:16].decode("ascii", "replace").strip().rstrip("/")
            try:
                size = int(header[48:58].decode("ascii").strip())
            except ValueError:
                return None
            if name.startswith("data.tar"):
                return f.tell(), size, name
            f.seek(size + (size & 1), os.SEEK_CUR)


def unpack(deb, folder):
    """Writes the files the corpus reads of a package into `folder` (its
    own paths below it); returns their number. Names that would leave the
    folder are skipped."""
    found = _data_member(deb)
    if found is None:
        return 0
    offset, _, name = found
    mode = {"data.tar.xz": "r:xz", "data.tar.gz": "r:gz", "data.tar": "r:"}.get(name)
    if mode is None:
        return 0
    count = 0
    with open(deb, "rb") as f:
        f.seek(offset)
        with tarfile.open(fileobj=f, mode=mode.replace(":", "|")) as archive:
            for member in archive:
                if not member.isfile() or not _WANTED.search(member.name) or ".." in member.name.split("/"):
                    continue
                target = os.path.join(folder, member.name.lstrip("./"))
                os.makedirs(os.path.dirname(target), exist_ok=True)
                source = archive.extractfile(member)
                with open(target, "wb") as out:
                    while chunk := source.read(1 << 20):
                        out.write(chunk)
                count += 1
    return count
