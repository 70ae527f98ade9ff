#!/usr/bin/env bash
# The systemd unit for readings on a schedule: README.md shows it word for word (the block after
# the line naming vendril-readings.service), it runs as a user the system makes rather than one
# nothing creates, systemd-analyze accepts it, and, given the package's file list, the programs
# its ExecStart names under /usr are in the package.
#   check-unit.sh UNIT README [PACKAGE_FILE_LIST]
# Exits 77 (skipped) when all else holds but systemd-analyze is not installed.
set -euo pipefail
unit=$1
readme=$2
files=${3:-}

fail() { echo "check-unit: $*" >&2; exit 1; }

shown=$(awk '/vendril-readings\.service/ { named = 1 }
             named && /^```ini$/ { inside = 1; next }
             inside && /^```$/ { exit }
             inside { print }' "$readme")
[ -n "$shown" ] || fail "$readme shows no unit after naming vendril-readings.service"
diff -u <(printf '%s\n' "$shown") "$unit" >&2 ||
    fail "$readme's unit differs from $unit (above)"

if grep -q '^User=' "$unit" && ! grep -qx 'DynamicUser=yes' "$unit"; then
    fail "$unit runs as $(grep '^User=' "$unit"), which nothing creates; use DynamicUser=yes"
fi
grep -qx 'SupplementaryGroups=dialout' "$unit" || fail "$unit cannot open serial ports: no dialout"

if [ -n "$files" ]; then
    programs=$(grep '^ExecStart=' "$unit" | grep -oE '/usr/[^ ]*bin/[^ ]+' || true)
    [ -n "$programs" ] || fail "$unit's ExecStart names no program under /usr"
    for program in $programs; do
        grep -qxF "${program#/}" "$files" || fail "$unit runs $program, which the package lacks"
    done
fi

if ! command -v systemd-analyze >/dev/null; then
    echo "check-unit: skipped: systemd-analyze is not installed, so the unit was not verified"
    exit 77
fi
# A copy under the unit's own name, away from the units installed on this machine.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$unit" "$work/"
(cd "$work" && systemd-analyze verify --man=no "$(basename "$unit")") ||
    fail "systemd-analyze does not accept $unit"
echo "check-unit: $(basename "$unit") is README.md's, and systemd accepts it"
