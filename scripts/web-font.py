#!/usr/bin/python3
"""Cuts the label font down to the characters the game can draw, for the browser build.

  web-font.py FONT OUT.ttf SOURCE_DIR...

Keeps printable ASCII, common Chinese punctuation, and every character that occurs in
the text files under each SOURCE_DIR (the content with its bilingual table, and the code
for the texts it writes itself). The first face of a collection is the one the game opens.
Needs python3-fonttools.
"""
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

TEXT_FILES = {".json", ".xml", ".txt", ".cpp", ".h"}
# Typed by a player or put together at run time rather than written in a file.
ALWAYS = "".join(chr(c) for c in range(0x20, 0x7F)) + "，。！？：；、“”‘’…—·（）《》【】％＋－×÷～￥"


def characters(folders):
    found = set(ALWAYS)
    for folder in folders:
        for path in sorted(pathlib.Path(folder).rglob("*")):
            if path.suffix not in TEXT_FILES or not path.is_file():
                continue
            try:
                found.update(path.read_text(encoding="utf-8"))
            except UnicodeDecodeError as e:
                sys.exit(f"web-font.py: {path} is not UTF-8 text ({e})")
    # Line breaks, tabs and other controls have no glyph.
    return {c for c in found if ord(c) >= 0x20 and c != "\x7f"}


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__.strip())
    font_file, out_file, folders = sys.argv[1], sys.argv[2], sys.argv[3:]
    wanted = characters(folders)
    font = TTFont(font_file, fontNumber=0, lazy=False)
    options = subset.Options()
    options.notdef_outline = True  # a missing glyph still shows as a box
    options.name_IDs = ["*"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in wanted])
    subsetter.subset(font)
    missing = sorted(c for c in wanted if ord(c) > 0x7F and ord(c) not in font.getBestCmap())
    font.save(out_file)
    note = f"; {len(missing)} of them not in the font" if missing else ""
    print(f"web-font.py: {out_file}: {len(wanted)} characters{note}")


if __name__ == "__main__":
    main()
