#!/usr/bin/env python3
"""Decodes the compressed files that the zlib stream tests wrote to the
scratch folder with Python's zlib and gzip modules and with `gzip -t`, and
compares them with the text they were made from.

usage: check_stream_output.py SCRATCH_DIR ORIGINAL_TEXT"""
import gzip
import os
import subprocess
import sys
import zlib


def main():
    scratch, original = sys.argv[1], sys.argv[2]
    with open(original, "rb") as f:
        text = f.read()
    checks = [
        ("zt_out.gz", lambda b: gzip.decompress(b)),
        ("zt_out.zlib", lambda b: zlib.decompress(b)),
        ("zt_out.deflate", lambda b: zlib.decompress(b, -15)),
    ]
    failed = 0
    for name, decode in checks:
        path = os.path.join(scratch, name)
        with open(path, "rb") as f:
            data = f.read()
        if decode(data) != text:
            print("%s: decodes to different bytes" % name)
            failed += 1
    if subprocess.call(["gzip", "-t", os.path.join(scratch, "zt_out.gz")]) != 0:
        print("zt_out.gz: gzip -t failed")
        failed += 1
    print("%d passed, %d failed" % (len(checks) + 1 - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
