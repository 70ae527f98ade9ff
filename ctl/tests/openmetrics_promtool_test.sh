#!/usr/bin/env bash
# The OpenMetrics exposition of `read` and `clock` from two simulated meters and a missing port,
# held to Prometheus' own tools: promtool's OpenMetrics parser, strict on the families' HELP,
# TYPE and UNIT, the quoting and the closing "# EOF", and its linter. Then the README's line that
# keeps a textfile collector's file whole while the rounds go on.
#   openmetrics_promtool_test.sh VENDRILCTL METERSIM README
# Exits 77, which CTest counts as skipped, when promtool (Debian package prometheus) is absent.
set -u
vendrilctl=$1
metersim=$2
readme=$3
if ! command -v promtool >/dev/null; then
    echo "SKIP: promtool not found; scripts/install-deps installs it (Debian package prometheus)"
    exit 77
fi
data=$(mktemp -d)
meters=
cleanup() {
    [ -n "$meters" ] && kill "$meters" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$data"
}
trap cleanup EXIT
. "$(dirname "$0")/checks.sh"
export XDG_DATA_HOME=$data XDG_CONFIG_HOME=$data/config

"$metersim" --com 1-2 --speed 9600 >"$data/meters.out" 2>&1 &
meters=$!
for _ in $(seq 50); do
    [ "$(grep -c '^link:' "$data/meters.out")" = 2 ] && break
    sleep 0.1
done
[ "$(grep -c '^link:' "$data/meters.out")" = 2 ] || { echo "FAIL: meters did not start"; exit 1; }
ln -s "$data/no-such-tty" "$data/vendril/dosdevices/com3"

# promtool reads OpenMetrics only to backfill, where every sample needs a timestamp: the
# exposition has none, as the textfile collector refuses them.
openmetrics_parses() { # file
    sed -E '/^[^#]/s/$/ 1700000000/' "$1" >"$1.stamped"
    rm -rf "$data/blocks"
    promtool tsdb create-blocks-from openmetrics "$1.stamped" "$data/blocks" >"$1.parse" 2>&1
}
# The linter reads Prometheus' older text format, where a counter's family is named by its
# sample: it finds no help for vendril_energy_kwh_total, whose help is its OpenMetrics family's,
# vendril_energy_kwh. That finding, of a counter whose family has its help, is the only one
# allowed.
lints_clean() { # file
    local problem family
    promtool check metrics <"$1" >"$1.lint" 2>&1
    [ $? -le 3 ] || return 1
    while IFS= read -r problem; do
        family=$(sed -nE 's/^(.*)_total no help text$/\1/p' <<<"$problem")
        if [ -z "$family" ] || ! grep -qx "# TYPE $family counter" "$1" ||
            ! grep -q "^# HELP $family " "$1"; then
            echo "  promtool: $problem"
            return 1
        fi
    done <"$1.lint"
}

for command in read clock; do
    "$vendrilctl" "$command" --com 1,2,3 --speed 9600 --format openmetrics >"$data/$command.prom"
    check "$command exits 2 for the missing port" test $? -eq 2
    check "$command's exposition parses as OpenMetrics" openmetrics_parses "$data/$command.prom"
    check "$command's exposition passes promtool's linter" lints_clean "$data/$command.prom"
    check "$command shows the missing port down" grep -qx 'vendril_up{port="COM3",meter=""} 0' \
        "$data/$command.prom"
done
check "read gives each meter's four tariffs" test "$(grep -c '^vendril_energy_kwh_total{' "$data/read.prom")" -eq 8
check "clock gives each meter's drift" test "$(grep -c '^vendril_clock_drift_seconds{' "$data/clock.prom")" -eq 2

fails() { ! "$@"; }
# The checks find a fault: an exposition cut short, a label value with a raw quote.
sed '$d' "$data/read.prom" >"$data/cut.prom"
check "an exposition without # EOF does not parse" fails openmetrics_parses "$data/cut.prom"
sed 's/port="COM1"/port="CO"M1"/' "$data/read.prom" >"$data/quote.prom"
check "a raw quote in a label does not parse" fails openmetrics_parses "$data/quote.prom"

# The README's awk program, as it stands there, fed two rounds: the file is one whole
# exposition whenever it is read, and the temporary file is gone at the end.
program=$(sed -nE "s/.*awk -v f=[^ ]+ '(.*)'$/\1/p" "$readme")
check "the README holds the awk line" test -n "$program"
prom=$data/vendril.prom
"$vendrilctl" read --com 1,2 --speed 9600 --every 1s --count 2 --format openmetrics |
    awk -v f="$prom" "$program" &
writer=$!
torn=0
while kill -0 "$writer" 2>/dev/null; do
    if [ -e "$prom" ] && [ "$(tail -n 1 "$prom")" != "# EOF" ]; then torn=1; fi
    sleep 0.02
done
wait "$writer"
check "the pipeline ends with status 0" test $? -eq 0
check "the file was never read torn" test "$torn" -eq 0
check "the file holds one exposition" test "$(grep -c '^# EOF$' "$prom")" -eq 1
check "the file parses as OpenMetrics" openmetrics_parses "$prom"
check "no temporary file is left" test ! -e "$prom.tmp"

checks_done
