#!/bin/bash
# Whether two builds show the same pixels: the clock's frames and the settings
# and about windows, over a matrix of settings, for a reshaping meant to leave
# the behaviour as it was.
#
#   bench/reshape_pixels.sh BINARY_A BINARY_B OUTDIR
#
# The cases are the clock types 0, 1 and 2 (vrgAnalogDigital) with either
# display style (vrgStandard7Seg 0 and 1) at a diameter of 200, and each
# settings file of bench/pixels. For each case and binary frame_pixels.sh
# (classic and smooth, two frozen times) and page_pixels.sh run, up to
# RESHAPE_JOBS (6) runs at a time, each on an X server of its own, into
# OUTDIR/<A|B>/<case>/<frames|pages>, with their output in OUTDIR/logs.
# Prints a line per picture, the case, the picture and its differing pixels,
# then a verdict; exits 1 when any picture differs, is missing or a run
# failed.
set -euo pipefail
bench=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
# shellcheck source=bench/pixels_lib.sh
source "$bench/pixels_lib.sh"

[ $# -eq 3 ] || { echo "usage: $0 BINARY_A BINARY_B OUTDIR" >&2; exit 2; }
binary_a=$(realpath "$1") binary_b=$(realpath "$2") outdir=$3
for binary in "$binary_a" "$binary_b"; do
    [ -x "$binary" ] || { echo "$binary is not an executable" >&2; exit 2; }
done
jobs_max=${RESHAPE_JOBS:-6}

rm -rf "$outdir/A" "$outdir/B" "$outdir/logs" "$outdir/settings"
mkdir -p "$outdir/logs" "$outdir/settings"
cases=()
for type in 0 1 2; do
    for style in 0 1; do
        name=type$type-style$style
        printf '[GENERAL]\r\nvrgAnalogDigital=%s\r\nvrgStandard7Seg=%s\r\nvedtRadius=200\r\nvcbxSmoothEdges=1\r\n' \
            "$type" "$style" >"$outdir/settings/$name.ini"
        cases+=("$name")
    done
done
for file in "$bench"/pixels/*.ini; do
    name=$(basename "$file" .ini)
    cp "$file" "$outdir/settings/$name.ini"
    cases+=("$name")
done

# start_job LOG COMMAND...: COMMAND in the background once fewer than
# jobs_max run, its output in LOG and its exit status in LOG.rc.
start_job() {
    local log=$1
    shift
    while (($(jobs -rp | wc -l) >= jobs_max)); do wait -n || true; done
    (
        status=0
        "$@" >"$log" 2>&1 || status=$?
        echo "$status" >"$log.rc"
    ) &
}

# Both binaries' runs of a case one after the other, so that both meet the
# same load.
for name in "${cases[@]}"; do
    settings=$outdir/settings/$name.ini
    for side in A B; do
        binary=$binary_a
        [ "$side" = A ] || binary=$binary_b
        start_job "$outdir/logs/$side-$name-frames.log" \
            "$bench/frame_pixels.sh" --settings "$settings" "$binary" "$outdir/$side/$name/frames"
        start_job "$outdir/logs/$side-$name-pages.log" \
            "$bench/page_pixels.sh" "$binary" "$outdir/$side/$name/pages" "$settings"
    done
done
wait

failed=0
for rc in "$outdir"/logs/*.rc; do
    if [ "$(cat "$rc")" != 0 ]; then
        echo "run failed: ${rc%.rc}" >&2
        failed=$((failed + 1))
    fi
done

lines=$outdir/logs/compare.txt
: >"$lines"
for name in "${cases[@]}"; do
    for kind in frames pages; do
        compare_folders "$outdir/A/$name/$kind" "$outdir/B/$name/$kind" 2>&1 |
            sed "s|^|$name/$kind/|" >>"$lines" || true
    done
done
cat "$lines"
pictures=$(wc -l <"$lines")
differing=$(grep -cv ' 0$' "$lines" || true)
if [ "$differing" -eq 0 ] && [ "$failed" -eq 0 ]; then
    echo "verdict: the same, $pictures pictures in ${#cases[@]} cases, 0 pixels differ"
    exit 0
fi
echo "verdict: NOT the same, $differing of $pictures pictures differ or are missing, $failed runs failed"
exit 1
