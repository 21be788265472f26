#!/bin/sh
# Regenerates the Windows bitmap, icon and cursor test files under
# tests/data/image/bmp and, next to each, the pixels an independent decoder
# makes of it: X.rgb (8-bit RGB rows, top to bottom) from Pillow, or
# X.rgba (RGBA, alpha 0 where transparent) for icons and cursors.
#
# Writers: ImageMagick (BMP3 at 1/4/8/24 bits, RLE8, V5 headers with
# bit fields), icoutils' icotool (multi-size ICO, CUR with a hot spot) and
# Python's standard library for the variants those tools do not write
# (RLE4, top-down rows, a V4 header, 32-bit BGRA). Needs imagemagick,
# icoutils and python3-pil (Debian's /usr/bin/python3).
set -eu
py=/usr/bin/python3
out=$(cd "$(dirname "$0")/../data/image" && pwd)/bmp
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Sources: 13 x 9 (odd, so every row has padding) with 2, 16 and 100
# colours; 16 x 16 and 32 x 32 icons with fully transparent regions.
$py - <<'PY'
from PIL import Image
import random
random.seed(4)
for n in (2, 16, 100):
    pal = [tuple(random.randrange(256) for _ in range(3)) for _ in range(n)]
    im = Image.new("RGB", (13, 9))
    im.putdata([pal[random.randrange(n)] for _ in range(13 * 9)])
    im.save("src%d.png" % n)
random.seed(7)
for s in (16, 32):
    pal = [tuple(random.randrange(256) for _ in range(3)) + (255,) for _ in range(12)]
    px = [pal[random.randrange(12)] for _ in range(s * s)]
    for y in range(s):
        for x in range(s):
            if x + y < s // 3 or (x > s // 2 and y > s // 2 and (x + y) % 5 == 0):
                px[y * s + x] = (0, 0, 0, 0)
    im = Image.new("RGBA", (s, s))
    im.putdata(px)
    im.save("ico%d.png" % s)
PY

convert src2.png +dither -type palette BMP3:bmp3_1bpp.bmp
convert src16.png +dither -colors 16 BMP3:bmp3_4bpp.bmp
convert src100.png +dither -type palette -compress None BMP3:bmp3_8bpp.bmp
convert src100.png +dither -type palette -compress RLE BMP3:bmp3_8bpp_rle.bmp
convert src100.png -type truecolor BMP3:bmp3_24bpp.bmp
convert src100.png -type truecolor BMP:bmp5_24bpp.bmp
convert src100.png -alpha set -channel A -fx 'i%3==0?0:1' BMP:bmp5_32bpp_bitfields.bmp
convert src100.png -define bmp:subtype=RGB555 BMP:bmp5_16bpp_bitfields.bmp
icotool -c -o multi.ico -b 8 ico16.png -b 32 ico32.png
icotool -c --cursor -X 3 -Y 5 -o cursor.cur ico16.png

$py - <<'PY'
import struct

def u32(d, o): return struct.unpack_from("<I", d, o)[0]

# RLE4 from the 4-bit file's indices: per row, an absolute run for the
# first five pixels, then two-colour encoded runs, an end of line after
# every row and an end of bitmap.
d = open("bmp3_4bpp.bmp", "rb").read()
off, w, h = u32(d, 10), 13, 9
stride = (w * 4 + 31) // 32 * 4
rle = bytearray()
for r in range(h):
    row = d[off + r * stride: off + r * stride + stride]
    idx = [(row[x // 2] >> 4) if x % 2 == 0 else (row[x // 2] & 15) for x in range(w)]
    head = idx[:5]
    packed = bytes((head[i] << 4) | (head[i + 1] if i + 1 < len(head) else 0)
                   for i in range(0, len(head), 2))
    rle += bytes([0, len(head)]) + packed + (b"\0" if len(packed) % 2 else b"")
    x = 5
    while x < w:
        n = min(2, w - x)
        a, b = idx[x], idx[x + 1] if n == 2 else 0
        rle += bytes([n, (a << 4) | b])
        x += n
    rle += b"\0\0"
rle += b"\0\1"
info = bytearray(d[14:54])
struct.pack_into("<II", info, 16, 2, len(rle))
pal = d[54:off]
hdr = b"BM" + struct.pack("<IHHI", 14 + 40 + len(pal) + len(rle), 0, 0, 54 + len(pal))
open("bmp3_4bpp_rle.bmp", "wb").write(hdr + info + pal + rle)

# Top-down: the 24-bit file with a negative height and its rows reversed.
d = open("bmp3_24bpp.bmp", "rb").read()
off, w, h = u32(d, 10), 13, 9
stride = (w * 24 + 31) // 32 * 4
rows = [d[off + r * stride: off + (r + 1) * stride] for r in range(h)]
info = bytearray(d[14:54])
struct.pack_into("<i", info, 8, -h)
open("bmp_topdown.bmp", "wb").write(d[:14] + info + d[54:off] + b"".join(reversed(rows)))

# V4: the 24-bit file with a 108-byte header (the V4 fields zero, colour
# space "Win ").
v4 = bytearray(108)
v4[:40] = d[14:54]
struct.pack_into("<I", v4, 0, 108)
struct.pack_into("<I", v4, 56, 0x57696E20)
pix = d[off:]
hdr = b"BM" + struct.pack("<IHHI", 14 + 108 + len(pix), 0, 0, 14 + 108)
open("bmp4_24bpp.bmp", "wb").write(hdr + bytes(v4) + pix)

# 32-bit BGRA without bit fields, every third pixel's alpha zero and the
# rest 200.
src = [d[off + r * stride: off + r * stride + w * 3] for r in range(h)]
pix = bytearray()
for r in range(h):
    for x in range(w):
        pix += src[r][x * 3: x * 3 + 3] + bytes([0 if (r * w + x) % 3 == 0 else 200])
info = bytearray(d[14:54])
struct.pack_into("<HI", info, 14, 32, 0)
struct.pack_into("<I", info, 20, len(pix))
hdr = b"BM" + struct.pack("<IHHI", 54 + len(pix), 0, 0, 54)
open("bmp3_32bpp.bmp", "wb").write(hdr + info + pix)
PY

# Expected pixels. Pillow decodes the BMP files and the icon entries;
# ImageMagick the cursor (Pillow ignores a cursor's mask) and the RLE4 file. A 16-bit word is
# widened by shifting (5 bits become v << 3), so its table is computed from
# the words; the 32-bit file's alpha comes from how it was written.
$py - <<'PY'
import struct
from PIL import Image
for name in ("bmp3_1bpp", "bmp3_4bpp", "bmp3_8bpp", "bmp3_8bpp_rle",
             "bmp3_24bpp", "bmp_topdown", "bmp4_24bpp", "bmp5_24bpp",
             "bmp5_32bpp_bitfields", "bmp3_32bpp"):
    open(name + ".rgb", "wb").write(Image.open(name + ".bmp").convert("RGB").tobytes())
ico = Image.open("multi.ico")
for size in (16, 32):
    open("multi_%d.rgba" % size, "wb").write(ico.ico.getimage((size, size)).convert("RGBA").tobytes())
d = open("bmp5_16bpp_bitfields.bmp", "rb").read()
off = struct.unpack_from("<I", d, 10)[0]
w, h = 13, 9
stride = (w * 16 + 31) // 32 * 4
rgb = bytearray()
for line in range(h):
    r = h - 1 - line
    for x in range(w):
        v = struct.unpack_from("<H", d, off + r * stride + x * 2)[0]
        rgb += bytes([((v >> 10) & 31) << 3, ((v >> 5) & 31) << 3, (v & 31) << 3])
open("bmp5_16bpp_bitfields.rgb", "wb").write(rgb)
PY
convert cursor.cur -depth 8 rgba:cursor.rgba
# Pillow 9.4 misreads the padding of odd-length RLE4 absolute runs.
convert bmp3_4bpp_rle.bmp -depth 8 rgb:bmp3_4bpp_rle.rgb

cp ./*.bmp ./*.rgb ./*.rgba multi.ico cursor.cur "$out"/
