#!/usr/bin/env bash
# vendrilctl's bash completion offers the commands that its --help lists, as the manual page
# does, each command's options as the command's --help lists them, and the values the options
# take.
#   completion_test.sh VENDRILCTL COMPLETION HELP_COMMANDS
set -u
bin=$1
completion=$2
help_commands=$3
failures=0

# The parts of the bash-completion package the script calls, so the test needs only bash.
_init_completion() {
    words=("${COMP_WORDS[@]}")
    cword=$COMP_CWORD
    cur=${words[cword]}
    prev=${words[cword - 1]}
}
_filedir() { COMPREPLY=(); }
compopt() { :; }
# shellcheck source=/dev/null
source "$completion"

complete_line() { # the words; the last is being completed
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMPREPLY=()
    _vendrilctl
    printf '%s\n' "${COMPREPLY[@]}" | sort
}

expect() { # what, expected, got
    if [ "$2" != "$3" ]; then
        echo "FAIL: $1"$'\n'"  expected: $(tr '\n' ' ' <<<"$2")"$'\n'"  got:      $(tr '\n' ' ' <<<"$3")"
        failures=$((failures + 1))
    fi
}

mapfile -t commands < <(LC_ALL=C.UTF-8 "$help_commands" "$bin")
[ ${#commands[@]} -gt 0 ] || { echo "FAIL: $bin --help lists no commands"; exit 1; }
for command in "${commands[@]}"; do
    listed=$("$bin" "$command" --help | grep -oE '^ +(-h, )?--[a-z-]+' | grep -oE -- '--[a-z-]+' | sort)
    offered=$(complete_line vendrilctl "$command" -- | grep -- '^--')
    expect "$command offers the options its --help lists" "$listed" "$offered"
done
expect "the commands --help lists" "$(printf '%s\n' --help --version "${commands[@]}" | sort)" \
    "$(complete_line vendrilctl '')"
expect "summer's values" $'off\non' "$(complete_line vendrilctl summer o)"
# Each command's formats as its --help names them: "--format <text|json|...>".
for command in read clock clear set-clock probe; do
    listed=$("$bin" "$command" --help | grep -oE -- '--format <[a-z|]+>' | sed -E 's/.*<(.*)>/\1/' |
        tr '|' '\n' | sort)
    expect "$command's --format values" "$listed" "$(complete_line vendrilctl "$command" --format '')"
done
expect "read's --format values" $'csv\njson\njsonl\nopenmetrics\ntext' "$(complete_line vendrilctl read --format '')"
expect "a write's --format values" $'csv\njson\njsonl\ntext' "$(complete_line vendrilctl clear --format '')"
expect "journal's --format values" $'csv\njson\ntext' "$(complete_line vendrilctl journal --format '')"
expect "journal --outcome values" $'no-reply\nnot-sent\nnot-verifiable' "$(complete_line vendrilctl journal --outcome no)"
expect "--allow after a comma" $'date,clear\ndate,tariffs' "$(complete_line vendrilctl permissions --allow date,)"
expect "a write's --journal values" $'best-effort\nrequired' "$(complete_line vendrilctl set-clock --journal '')"
expect "--every values" $'15m\n1h\n30s\n500ms' "$(complete_line vendrilctl read --every '')"
expect "--if-drift-over values" $'15m\n1h\n30s\n500ms' "$(complete_line vendrilctl set-clock --if-drift-over '')"
expect "--speed values" $'1200\n2400\n4800\n600\n9600\nauto' "$(complete_line vendrilctl clock --speed '')"

[ "$failures" -eq 0 ] && echo "completion: all passed"
test "$failures" -eq 0
