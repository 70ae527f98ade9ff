#!/usr/bin/env bash
# Prints the commands that a program's --help lists under "Commands:", one a line, in its order:
# the manual page's COMMANDS and the tests of the bash completion take the program's command
# table from here. Run it under an English locale, where the heading is "Commands:".
# usage: help-commands.sh PROGRAM
set -euo pipefail
program=$1

"$program" --help | awk -v name="$(basename "$program")" '
    /^Commands:/ { inside = 1; next }
    inside && /^[^ ]/ { exit }
    inside && /^  [^ ]/ { command = $1 == name ? $2 : $1; if (!seen[command]++) print command }'
