#!/usr/bin/env bash
# Regscope from the start of its process to its window on the X server with the register
# grid filled (the grid's 6156 rows are written before the window is shown), over several
# starts; prints each start and the median in milliseconds.
#
#   bench/regscope_start.sh [BINARY] [STARTS]   (default build-rel/bin/regscope, 10 starts)
#
# Builds nothing: build a release tree first (cmake -S . -B build-rel -G Ninja
# -DCMAKE_BUILD_TYPE=Release -DKT_BUILD_TESTS=OFF && ninja -C build-rel). Needs xvfb-run and
# xdotool. The program runs from a folder of its own with a settings file that has a language,
# so no language question comes first.
set -euo pipefail

bin=$(realpath "${1:-build-rel/bin/regscope}")
starts=${2:-10}
for tool in xvfb-run xdotool; do
    command -v $tool >/dev/null || { echo "regscope_start.sh: $tool not found" >&2; exit 2; }
done
[[ -x $bin ]] || { echo "regscope_start.sh: no executable at $bin; build the release tree first" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$bin" "$work/regscope"
printf '[GENERAL]\r\nLANGUAGE=0\r\nPORT_NR=0\r\nPORT_SPEED=19200\r\nPORT_STOP=1\r\nPORT_PARITY=69\r\n' > "$work/kt350_cfg.ini"

cat > "$work/measure.sh" <<'INNER'
#!/usr/bin/env bash
set -eu
app=$1 starts=$2
times=()
for ((i = 0; i < starts; i++)); do
    t0=$(date +%s%N)
    "$app" 2>/dev/null & pid=$!
    # xdotool's own --sync waits half a second between looks: look again at once instead
    until xdotool search --onlyvisible --name '^Regscope$' >/dev/null 2>&1; do :; done
    t1=$(date +%s%N)
    kill "$pid"; wait "$pid" 2>/dev/null || true
    times+=($(( (t1 - t0) / 1000000 )))
    echo "start $((i + 1)): ${times[-1]} ms"
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "median: ${sorted[$(( ${#sorted[@]} / 2 ))]} ms"
INNER
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/measure.sh" "$work/regscope" "$starts"
