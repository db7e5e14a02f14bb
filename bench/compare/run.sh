#!/bin/bash
# Runs this runtime and Godot 3 side by side on the same generated scenes, alternating run by run,
# and prints each side's figure and the ratio. Both draw in a 1280x720 window on the X server this
# script starts (llvmpipe where there is no GPU). Skips with a message when godot3 is not installed.
#
#   bench/compare/run.sh [BUILD_DIR]     (ROUNDS=3 FRAMES=200 in the environment change the sizes)
#
# Cases: grids of 1k, 10k and 100k unit boxes 2 m apart seen from one corner (both sides build the
# same grid with the same camera), and 10,000 idle per-frame calls: the runtime's Update dispatch
# (tavrel_runtime_bench) against Godot's GDScript _process, timed by probe nodes that run first and
# last in the tree, so only the calls are counted.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
rounds=${ROUNDS:-3}
frames=${FRAMES:-200}

if ! command -v godot3 >/dev/null; then
    echo "bench/compare: godot3 is not installed, nothing to compare against; skipping"
    exit 0
fi
for tool in Xvfb python3; do
    command -v $tool >/dev/null || { echo "bench/compare: $tool is missing" >&2; exit 2; }
done
[ -x "$build/tavrel-vr" ] && [ -x "$build/bench/tavrel_runtime_bench" ] ||
    { echo "bench/compare: build first (no $build/tavrel-vr or bench/tavrel_runtime_bench)" >&2; exit 2; }

work=$(mktemp -d)
xvfb=""
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$work/display")"
export TAVREL_AUDIO=off

python3 "$root/bench/compare/scenes.py" "$work" 1000 10000 100000

# Milliseconds per frame from the runtime's end-of-run line, "N frames in T s: F fps, ...": at a
# 1000 fps step the window runs flat out, so the rate is what the frames cost.
tavrel_grid() {
    local line
    line=$("$build/tavrel-vr" run "$work/grid-$1.json" --window --size 1280x720 --fps 1000 \
        --seconds "$(python3 -c "print($frames / 1000)")" | grep ' fps, slowest frame ')
    python3 -c "import sys; f=float(sys.argv[1].split(': ')[1].split(' fps')[0]); print(f'{1000 / f:.2f}')" "$line"
}
godot_grid() {
    BOXES=$1 FRAMES=$frames godot3 --path "$work/godot" --video-driver "$2" --resolution 1280x720 2>/dev/null |
        sed -n 's/^COMPARE ms_per_frame=//p'
}
tavrel_idle() {
    "$build/bench/tavrel_runtime_bench" --benchmark_filter='BM_UpdateDispatch$' --benchmark_format=csv 2>/dev/null |
        python3 -c "
import csv, sys
rows = [r for r in csv.reader(sys.stdin) if r and r[0] == 'BM_UpdateDispatch']
print(f'{float(rows[0][3]) / 10000:.2f}')  # cpu_time per iteration (ns) over 10,000 calls"
}
godot_idle() {
    IDLE=10000 FRAMES=$frames godot3 --path "$work/godot" --video-driver GLES2 --resolution 1280x720 2>/dev/null |
        sed -n 's/^COMPARE ns_per_call=//p'
}

declare -A sums
cases=(grid1000 grid10000 grid100000 idle)
for round in $(seq "$rounds"); do
    for name in "${cases[@]}"; do
        case $name in
        grid*)
            n=${name#grid}
            sums[$name.tavrel]+=" $(tavrel_grid "$n")"
            sums[$name.gles2]+=" $(godot_grid "$n" GLES2)"
            sums[$name.gles3]+=" $(godot_grid "$n" GLES3)"
            ;;
        idle)
            sums[idle.tavrel]+=" $(tavrel_idle)"
            sums[idle.gdscript]+=" $(godot_idle)"
            ;;
        esac
    done
    echo "round $round of $rounds done" >&2
done

median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{a[NR]=$1} END {print (NR ? a[int((NR+1)/2)] : "nan")}'; }
printf '%-22s %12s %12s %12s %10s %10s\n' case tavrel godot-gles2 godot-gles3 gles2/ours gles3/ours
for n in 1000 10000 100000; do
    t=$(echo "${sums[grid$n.tavrel]}" | median)
    g2=$(echo "${sums[grid$n.gles2]}" | median)
    g3=$(echo "${sums[grid$n.gles3]}" | median)
    printf '%-22s %9s ms %9s ms %9s ms %10s %10s\n' "grid of $n boxes" "$t" "$g2" "$g3" \
        "$(python3 -c "print(f'{$g2 / $t:.2f}')")" "$(python3 -c "print(f'{$g3 / $t:.2f}')")"
done
t=$(echo "${sums[idle.tavrel]}" | median)
g=$(echo "${sums[idle.gdscript]}" | median)
printf '%-22s %9s ns %9s ns %12s %10s\n' "10k idle calls, each" "$t" "$g" "" "$(python3 -c "print(f'{$g / $t:.1f}')")"
echo "(medians of $rounds alternating rounds of $frames frames; ratios above 1: this runtime is faster)"
