#!/bin/bash
# Regscope's command-line form against the emulated controller of kt350sim: a value set in
# the emulator is read, a value written by Regscope is found in the emulator afterwards.
#   emulator_cli.sh KT350SIM REGSCOPE WORKDIR
set -u
sim=$1 regscope=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
cat > "$work/serve.ksim" <<'KSIM'
# network number 7, the programming password 1234
set 0 0 5 7
set 0 0 1 1234
serve pty 6
expect 0 0 1 4321
KSIM
"$sim" "$work/serve.ksim" > "$work/sim.out" 2> "$work/sim.err" &
sim_pid=$!
fail() { echo "FAIL: $*"; cat "$work/sim.out" "$work/sim.err"; kill "$sim_pid" 2>/dev/null; exit 1; }

for _ in $(seq 100); do
    grep -q '^serving on ' "$work/sim.out" && break
    sleep 0.05
done
pty=$(sed -n 's/^serving on //p' "$work/sim.out")
[ -n "$pty" ] || fail "kt350sim did not start serving"

# the program runs from an empty folder: no settings file of the build's is touched
cd "$work"
got=$("$regscope" --port "$pty" --slave 7 --read 2) || fail "read: status $?"
[ "$got" = "1234.000" ] || fail "read gave '$got'"
got=$("$regscope" --port "$pty" --slave 7 --write 2 4321) || fail "write: status $?"
[ "$got" = "4321" ] || fail "write gave '$got'"
got=$("$regscope" --port "$pty" --slave 7 --read 2) || fail "read back: status $?"
[ "$got" = "4321.000" ] || fail "read back gave '$got'"
# another network number: nobody answers, three tries, status 1
"$regscope" --port "$pty" --slave 8 --read 2 2> "$work/err8"
[ $? -eq 1 ] || fail "a silent slave should give status 1"
grep -q '^message 61925: ' "$work/err8" || fail "no transfer message: $(cat "$work/err8")"

wait "$sim_pid"
status=$?
[ $status -eq 0 ] || fail "kt350sim ended with $status (its expect of the written value)"
echo "ok"
