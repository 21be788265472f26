#!/bin/sh
# Regenerates tests/data/image: a small RGB fixture with a separate grey
# plane (used as alpha), and what ImageMagick makes of both under quarter
# and half turns, mirroring and cropping. The files are raw: 8-bit RGB
# rows, or 8-bit grey rows, top to bottom.
set -eu
out=$(dirname "$0")/../data/image
mkdir -p "$out"
cd "$out"

# 7 x 5: odd, non-square and wider than high, so that every mapping error
# shows. Deterministic bytes from Python's seeded generator.
python3 - <<'PY'
import random
random.seed(15)
w, h = 7, 5
open("fixture_7x5.rgb", "wb").write(bytes(random.randrange(256) for _ in range(w * h * 3)))
open("fixture_7x5.gray", "wb").write(bytes(random.randrange(256) for _ in range(w * h)))
PY

run() { # name, ImageMagick operation...
    name=$1
    shift
    convert -size 7x5 -depth 8 rgb:fixture_7x5.rgb "$@" +repage -depth 8 "rgb:$name.rgb"
    convert -size 7x5 -depth 8 gray:fixture_7x5.gray "$@" +repage -depth 8 "gray:$name.gray"
}
run rotate90_cw -rotate 90
run rotate90_ccw -rotate -90
run rotate180 -rotate 180
run mirror_h -flop
run mirror_v -flip
run crop_3x2_at_2_1 -crop 3x2+2+1
