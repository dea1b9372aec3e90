#!/bin/sh
# The idle clock against `xclock -update 1` on a compositing desktop, at a
# diameter of its own, in a folder of its own with a settings file made for
# the run. Prints clockbench's lines.
#
#   bench/compositor_cost.sh BINARY DIAMETER xcompmgr|mutter|none [SMOOTH] [RUNS]
#
# SMOOTH is 1 (the default) for the smooth look, 0 for the classic one.
set -eu
binary=$1 diameter=$2 compositor=$3 smooth=${4:-1} runs=${5:-5}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/vh-compositor-cost.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/app" "$work/cfg"
cp "$binary" "$work/app/velto-horix"
printf '[GENERAL]\r\nvrgAnalogDigital=2\r\nvedtRadius=%s\r\nvcbxSmoothEdges=%s\r\n' \
    "$diameter" "$smooth" >"$work/app/Settings.INI"
set -- --seconds 20 --warmup 3 --runs "$runs"
[ "$compositor" = none ] || set -- "$@" --compositor "$compositor"
"$here/../../shared/tools/clockbench" "$@" -- \
    env XDG_CONFIG_HOME="$work/cfg" "$work/app/velto-horix" --compare -- xclock -update 1
