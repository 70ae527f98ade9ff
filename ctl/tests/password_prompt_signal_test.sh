#!/usr/bin/env bash
# A signal that ends vendrilctl while it asks for a password, echo off, gives the terminal its
# echo back: otherwise the user's shell goes on blind. script(1) makes the terminal, and the
# signal is sent once the terminal shows the echo off, so the test waits on no timing.
set -u
bin=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
failures=0

for signal in INT TERM HUP; do
    rm -f "$data/pid" "$data/during" "$data/after"
    # Inside the terminal: a watcher sends the signal when the prompt has turned the echo off,
    # then the terminal's modes are kept once vendrilctl has ended. The sleep keeps script's
    # input open, so no end of input reaches the prompt first.
    XDG_DATA_HOME="$data" timeout 15 script -qec "
        stty echo </dev/tty
        ( for _ in \$(seq 200); do
              if stty -a </dev/tty | grep -qE '(^| )-echo( |\$)'; then
                  stty -a </dev/tty >'$data/during'
                  kill -$signal \$(cat '$data/pid')
                  exit
              fi
              sleep 0.05
          done ) &
        sh -c 'echo \$\$ >\"$data/pid\"; exec \"$bin\" permissions --allow date --login x'
        wait
        stty -a </dev/tty >'$data/after'
    " /dev/null >"$data/log" 2>&1 < <(sleep 20)
    if [ ! -s "$data/during" ]; then
        echo "FAIL: SIG$signal: the prompt never turned the echo off"
        cat "$data/log"
        failures=$((failures + 1))
    elif ! grep -qE '(^| )echo( |$)' "$data/after"; then
        echo "FAIL: SIG$signal: the echo stays off after the prompt ended"
        failures=$((failures + 1))
    fi
done

[ "$failures" -eq 0 ] && echo "password prompt: echo restored after INT, TERM and HUP"
test "$failures" -eq 0
