#!/usr/bin/env python3
"""Prints the expected one-at-a-time hashes used by tests/common/hashmap_test.cpp.

Wide strings hash their UTF-16 code units as unsigned 16-bit values; narrow
strings hash their bytes sign-extended to 32 bits."""

M = 0xFFFFFFFF


def one_at_a_time(units):
    h = 0
    for u in units:
        h = (h + (u & M)) & M
        h = (h * 1025) & M
        h ^= h >> 6
    h = (h * 9) & M
    h ^= h >> 11
    h = (h * 32769) & M
    return h


def utf16(text):
    data = text.encode("utf-16-le")
    return [int.from_bytes(data[i:i + 2], "little") for i in range(0, len(data), 2)]


def narrow(data):
    return [b - 256 if b >= 128 else b for b in data]


WIDE = ["", "a", "hello", "ztObject", "\u00e9t\u00e9", "\U0001F600"]
NARROW = [b"", b"a", b"hello", b"\xe9t\xe9", b"\xff"]

for text in WIDE:
    esc = "".join(c if 32 <= ord(c) < 127 else "\\x%04x" % u
                  for c in text for u in utf16(c))
    print('    {L"%s", %du},' % (esc, one_at_a_time(utf16(text))))
for data in NARROW:
    esc = "".join(chr(b) if 32 <= b < 127 else "\\x%02x" % b for b in data)
    print('    {"%s", %du},' % (esc, one_at_a_time(narrow(data))))
