#!/usr/bin/env bash
# bench/image_bench.sh: ztImage against ImageMagick on one picture, in one run.
#
# image_bench.exe (under Wine) lists its figures with the matching convert
# operation and writes its source picture as raw RGB; this script times each
# operation in ImageMagick (one thread) on that file, then lets image_bench.exe
# time zt and print the combined lines. ZT_BUILD_DIR chooses the build tree.
#
# convert's own start-up, reading and writing are left out: each operation
# is timed in one command run once and run three times on clones of the
# picture, and half the difference is the cost of one operation. Each count
# is run three times and the fastest run kept.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${ZT_BUILD_DIR:-$top/build}
exe=$build/bin/image_bench.exe
run() { "$top/tools/wine-run" "$exe" "$@"; }

command -v convert >/dev/null || { echo "image_bench.sh: ImageMagick's convert is missing (apt-get install imagemagick)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Debian's ImageMagick policy caps memory at 256 MiB and pushes larger
# pictures into a disk cache, which would time the disk. The benchmark's own
# policy lets the pixels stay in memory, as zt's do.
cat > "$work/policy.xml" <<'POLICY'
<policymap>
  <policy domain="resource" name="memory" value="8GiB"/>
  <policy domain="resource" name="map" value="8GiB"/>
  <policy domain="resource" name="area" value="1GP"/>
  <policy domain="resource" name="width" value="64KP"/>
  <policy domain="resource" name="height" value="64KP"/>
  <policy domain="resource" name="disk" value="16GiB"/>
</policymap>
POLICY
export MAGICK_CONFIGURE_PATH=$work

run --write-source "Z:${work//\//\\}\\source.rgb"
source=$work/source.rgb
[ -s "$source" ] || { echo "image_bench.sh: no source picture written" >&2; exit 1; }

seconds_of() { # operation count: seconds of the fastest of three runs
    local op=$1 count=$2 best= t0 t1 elapsed args=()
    for ((i = 0; i < count; i++)); do
        # shellcheck disable=SC2206 # the operation is a list of words
        args+=('(' +clone $op +delete ')')
    done
    for _ in 1 2 3; do
        t0=$(date +%s.%N)
        convert -limit thread 1 -size 4000x3000 -depth 8 "rgb:$source" "${args[@]}" null:
        t1=$(date +%s.%N)
        elapsed=$(echo "$t1 - $t0" | bc -l)
        if [ -z "$best" ] || [ "$(echo "$elapsed < $best" | bc -l)" = 1 ]; then best=$elapsed; fi
    done
    echo "$best"
}

# One run first, so that the timed ones find the file and convert cached.
seconds_of "-negate" 1 >/dev/null
refs=()
while IFS=$'\t' read -r name op; do
    name=${name%$'\r'}
    op=${op%$'\r'}
    one=$(seconds_of "$op" 1)
    three=$(seconds_of "$op" 3)
    refs+=("$name=$(echo "($three - $one) / 2" | bc -l)")
done < <(run --list)

run "${refs[@]}"
