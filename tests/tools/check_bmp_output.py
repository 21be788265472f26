#!/usr/bin/python3
"""Decodes the BMP, ICO and CUR files the common tests wrote to the scratch
folder (imgout_<name>, with the pixels they must show in
imgout_<name>.expected) with independent decoders: Pillow for BMP and ICO,
ImageMagick for CUR (Pillow ignores a cursor's mask). BMP files are
compared as RGB; icons and cursors as RGBA where alpha 0 marks transparent
pixels, whose colour is not compared."""
import glob
import os
import subprocess
import sys

from PIL import Image


def decode(path):
    if path.endswith(".cur"):
        return subprocess.run(["convert", path, "-depth", "8", "rgba:-"], check=True,
                              stdout=subprocess.PIPE).stdout, 4
    image = Image.open(path)
    if path.endswith(".bmp"):
        return image.convert("RGB").tobytes(), 3
    return image.convert("RGBA").tobytes(), 4


def same(got, expected, channels):
    if len(got) != len(expected):
        return False
    if channels == 3:
        return got == expected
    for i in range(0, len(got), 4):
        if (got[i + 3] == 0) != (expected[i + 3] == 0):
            return False
        if expected[i + 3] and got[i:i + 3] != expected[i:i + 3]:
            return False
    return True


def main(scratch):
    files = sorted(f for f in glob.glob(os.path.join(scratch, "imgout_*"))
                   if not f.endswith(".expected"))
    if not files:
        print("no image files in", scratch)
        return 1
    failed = 0
    for path in files:
        expected = open(path + ".expected", "rb").read()
        got, channels = decode(path)
        ok = same(got, expected, channels)
        print(("ok   " if ok else "FAIL ") + os.path.basename(path))
        failed += not ok
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
