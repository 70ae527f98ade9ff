#!/usr/bin/env bash
# Writes the sections of a manual page that help2man does not make from --help, as a help2man
# include file: EXIT STATUS from the program's own "Exit status:" block, a section per command
# from `PROGRAM COMMAND --help`, then the hand-written sections of the program's include file.
# usage: man-sections.sh PROGRAM INCLUDE OUTPUT [COMMAND... | --commands-from-help]
# --commands-from-help takes every command that the program's --help lists under "Commands:", so
# the page follows the program's own command table.
set -euo pipefail
program=$1
include=$2
output=$3
shift 3

if [ "${1:-}" = --commands-from-help ]; then
    mapfile -t commands < <("$(dirname "$0")/help-commands.sh" "$program")
    [ ${#commands[@]} -gt 0 ] || { echo "man-sections: $program --help lists no commands" >&2; exit 1; }
    set -- "${commands[@]}"
fi

# Text as roff shows it in a no-fill block: backslashes and leading dots kept literal, the
# hyphens of options as minus signs.
literal() { sed -e 's/\\/\\e/g' -e 's/^\([.'"'"']\)/\\\&\1/' -e 's/-/\\-/g'; }

# The lines of an "Exit status:" block as tagged paragraphs: "  N  text" opens one, a line
# indented further continues it, and the unindented lines after the list close the section.
exit_status() {
    awk '
        /^Exit status:/ { inside = 1; next }
        !inside { next }
        /^  [0-9]+  / { code = $1; sub(/^  [0-9]+  /, ""); printf ".TP\n.B %s\n%s\n", code, $0; next }
        /^     / { sub(/^ +/, ""); print; next }
        /^$/ { next }
        { printf ".PP\n%s\n", $0 }
    ' | sed -e 's/\\/\\e/g' -e 's/-/\\-/g'
}

{
    statuses=$("$program" --help | exit_status)
    if [ -n "$statuses" ]; then
        echo "[EXIT STATUS]"
        echo "$statuses"
    fi
    if [ $# -gt 0 ]; then
        echo "[COMMANDS]"
        for command in "$@"; do
            echo ".SS $command"
            echo ".nf"
            "$program" "$command" --help | sed '/^Exit status:/,$d' | literal
            echo ".fi"
        done
    fi
    cat "$include"
} >"$output"
