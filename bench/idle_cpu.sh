#!/usr/bin/env bash
# CPU use of the Zurediroz window left alone: the 40 ms scan cycle runs, nothing on the face
# changes, so the window should repaint nothing and cost next to nothing.
#
#   bench/idle_cpu.sh [BINARY]     (default build-rel/bin/zurediroz)
#
# Builds nothing: build a release tree first (cmake -S . -B build-rel -G Ninja
# -DCMAKE_BUILD_TYPE=Release -DKT_BUILD_TESTS=OFF && ninja -C build-rel). Starts the program
# under xvfb-run, lets it settle, samples its CPU time (utime + stime of /proc/PID/stat) over
# the measuring window and prints the share of one core. IDLE_SETTLE_S and IDLE_MEASURE_S
# override the 5 s settle and 30 s measuring times.
set -euo pipefail

bin=${1:-build-rel/bin/zurediroz}
settle=${IDLE_SETTLE_S:-5}
measure=${IDLE_MEASURE_S:-30}

if [[ ! -x $bin ]]; then
    echo "idle_cpu.sh: no executable at $bin; build the release tree first" >&2
    exit 2
fi
if ! command -v xvfb-run >/dev/null; then
    echo "idle_cpu.sh: xvfb-run not found (Debian package xvfb)" >&2
    exit 2
fi

work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
    if [[ -n $app_pid ]] && kill -0 "$app_pid" 2>/dev/null; then kill -TERM "$app_pid" 2>/dev/null || true; fi
    if [[ -n $xvfb_pid ]]; then wait "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

# The shell records its own PID and then becomes the program, so the PID is the program's.
# QT_QPA_PLATFORM is cleared so that the window really goes to the X server.
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY \
    xvfb-run -a -s "-screen 0 1280x1024x24" \
    sh -c 'echo $$ > "$1"; shift; exec "$@"' sh "$work/pid" "$bin" >"$work/out.log" 2>&1 &
xvfb_pid=$!

for _ in $(seq 100); do
    [[ -s $work/pid ]] && break
    sleep 0.1
done
if [[ ! -s $work/pid ]]; then
    echo "idle_cpu.sh: the program did not start" >&2
    cat "$work/out.log" >&2
    exit 1
fi
app_pid=$(cat "$work/pid")

# utime + stime in clock ticks; the command name in field 2 may hold spaces, so fields are
# counted after its closing parenthesis.
cpu_ticks() {
    local stat
    stat=$(cat "/proc/$app_pid/stat") || return 1
    stat=${stat##*) }
    read -r -a f <<<"$stat"
    echo $((f[11] + f[12]))
}

sleep "$settle"
if ! kill -0 "$app_pid" 2>/dev/null; then
    echo "idle_cpu.sh: the program ended during start-up" >&2
    cat "$work/out.log" >&2
    exit 1
fi

hz=$(getconf CLK_TCK)
t0=$(date +%s.%N)
c0=$(cpu_ticks)
sleep "$measure"
c1=$(cpu_ticks)
t1=$(date +%s.%N)

awk -v c="$((c1 - c0))" -v hz="$hz" -v t0="$t0" -v t1="$t1" -v bin="$bin" 'BEGIN {
    wall = t1 - t0; cpu = c / hz
    printf "%s idle: %.2f s CPU in %.1f s = %.2f %% of one core\n", bin, cpu, wall, 100 * cpu / wall
}'
