#!/usr/bin/env bash
# One language per run: the same failing commands under an English and a Russian locale, each
# message wholly in the run's language. The locale is the C library's choice (LC_ALL, then
# LC_MESSAGES, then LANG) and holds where no Russian locale is generated, as on a build machine.
# A name of Vendril's own window stays as the window shows it, «…», in both.
#   language_test.sh VENDRILCTL METERSIM HELP_COMMANDS
set -u
# The checks' own tools read text as UTF-8 whatever the caller's locale; vendrilctl gets the
# locale each row gives it.
export LC_ALL=C.UTF-8
vendrilctl=$1
metersim=$2
help_commands=$3
data=$(mktemp -d)
simulator=
cleanup() {
    [ -n "$simulator" ] && kill "$simulator" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$data"
}
trap cleanup EXIT
. "$(dirname "$0")/checks.sh"

# A meter that never answers.
"$metersim" --silent --link "$data/com" >"$data/meter.out" 2>&1 &
simulator=$!
for _ in $(seq 50); do
    grep -q '^pty:' "$data/meter.out" && break
    sleep 0.1
done
grep -q '^pty:' "$data/meter.out" || { echo "FAIL: metersim did not start"; exit 1; }

# Runs vendrilctl with the locale settings given before --, the rest as its arguments; sets
# status, out and err.
run() {
    local settings=()
    while [ "$1" != -- ]; do
        settings+=("$1")
        shift
    done
    shift
    out=$(env -u LANG -u LC_ALL -u LC_MESSAGES -u LANGUAGE XDG_DATA_HOME="$data" XDG_CONFIG_HOME="$data/config" "${settings[@]}" \
        "$vendrilctl" "$@" 2>"$data/err" </dev/null)
    status=$?
    err=$(cat "$data/err")
    both=$(printf '%s\n%s' "$out" "$err" | sed '/^$/d')
}

# Every line holds Russian words, outside what is quoted «…» or "…" (names and commands); a
# JSON record in its message.
every_line_russian() {
    local line
    while IFS= read -r line; do
        if [[ $line == "{"* ]]; then
            line=$(grep -oP '"message":"[^"]*"' <<<"$line")
        else
            line=$(sed -E 's/«[^»]*»//g; s/"[^"]*"//g' <<<"$line")
        fi
        grep -qP '\p{Cyrillic}' <<<"$line" || { echo "  not Russian: $line"; return 1; }
    done <<<"$1"
}
# No line holds Russian words outside «…».
no_line_russian() {
    local line
    while IFS= read -r line; do
        line=$(sed -E 's/«[^»]*»//g' <<<"$line")
        if grep -qP '\p{Cyrillic}' <<<"$line"; then
            echo "  not English: $line"
            return 1
        fi
    done <<<"$1"
}

# Each failing command, with words its English message holds. A record's JSON carries the same
# message: only its field names and code stay English.
cases=(
    "read --device $data/com|no reply"
    "clock --device $data/no-such-tty|no such device"
    "summer on --device $data/no-such-tty --format jsonl|no such device"
    "reed|unknown command"
    "set-clock --at 2001-12-31_23:59:59 --device $data/com|the year must lie within"
    "journal --last 0|is not a positive number"
    "journal --bogus|unknown option"
    "permissions --allow date|no terminal to ask"
)
english=("LANG=C.UTF-8" "LANG=de_DE.UTF-8" "LANG=ru_RU.UTF-8 LC_ALL=C.UTF-8"
    "LANG=ru_RU.UTF-8 LC_MESSAGES=en_US.UTF-8")
russian=("LANG=ru_RU.UTF-8" "LANG=C.UTF-8 LC_MESSAGES=ru_RU.UTF-8" "LC_ALL=ru_RU.UTF-8")
for entry in "${cases[@]}"; do
    command=${entry%%|*}
    word=${entry#*|}
    # shellcheck disable=SC2206 # the command's words, a date's space written as _
    args=(${command})
    args=("${args[@]//_/ }")
    for locale in "${english[@]}"; do
        # shellcheck disable=SC2086 # one or two settings
        run $locale -- "${args[@]}"
        check "$command under $locale fails" test "$status" -ne 0
        check "$command under $locale says why in English" grep -q "$word" <<<"$both"
        check "$command under $locale has no Russian line" no_line_russian "$both"
    done
    english_status=$status
    for locale in "${russian[@]}"; do
        # shellcheck disable=SC2086
        run $locale -- "${args[@]}"
        check "$command under $locale exits as in English" test "$status" -eq "$english_status"
        check "$command under $locale says why in Russian" every_line_russian "$both"
        check "$command under $locale names no English reason" \
            bash -c '! grep -q "$1" <<<"$2"' _ "$word" "$both"
    done
done

# A meter that answers at no speed; one locale of each language, the probe takes a while.
run LANG=C.UTF-8 -- probe --device "$data/com"
check "probe under English says so in English" grep -q "no reply at any speed" <<<"$both"
check "probe under English has no Russian line" no_line_russian "$both"
run LANG=ru_RU.UTF-8 -- probe --device "$data/com"
check "probe under Russian says so in Russian" every_line_russian "$both"
check "probe exits 3 in either language" test "$status" -eq 3

# The help too, the switches named as the settings panel names them in both.
run LANG=ru_RU.UTF-8 -- permissions --help
check "permissions --help in Russian" grep -q '^Использование: vendrilctl permissions' <<<"$out"
check "the panel's switch keeps its name in Russian" grep -q '«Изменение даты»' <<<"$out"
run LANG=C.UTF-8 -- permissions --help
check "permissions --help in English" grep -q '^Usage: vendrilctl permissions' <<<"$out"
check "the panel's switch keeps its name in English" grep -q '«Изменение даты»' <<<"$out"
run LANG=ru_RU.UTF-8 -- --help
check "--help in Russian" grep -q '^Код завершения:' <<<"$out"
check "--help lists the options under a Russian heading" grep -q '^Параметры:' <<<"$out"

# No heading of any help is left in English, Qt's own ("Options:", "Arguments:") included.
mapfile -t commands < <("$help_commands" "$vendrilctl")
check "--help lists the commands" test ${#commands[@]} -gt 0
for command in "" "${commands[@]}"; do
    # shellcheck disable=SC2086 # no command for the top help
    run LANG=ru_RU.UTF-8 -- $command --help
    check "'$command --help' in Russian has no English heading" \
        bash -c '! grep -E "^[A-Z][a-z ]+:" <<<"$1"' _ "$out"
done

checks_done
