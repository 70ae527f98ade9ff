#!/usr/bin/env bash
# The vendrilctl binary itself: it loads no display library and runs with no display, every
# command answers --help in the form help2man reads, and the exit codes scripts rely on come
# out of the process, as the help and the README's table list them; the README tells of every
# command the help lists.
set -u
bin=$1
readme=$2
help_commands=$3
. "$(dirname "$0")/checks.sh"

# Runs vendrilctl with no display, a data folder of its own and its English texts; sets status,
# out and err.
ctl() {
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LC_ALL -u LC_MESSAGES \
        -u LANGUAGE LANG=C.UTF-8 XDG_DATA_HOME="$data" XDG_CONFIG_HOME="$data/config" "$bin" "$@" 2>"$data/err")
    status=$?
    err=$(cat "$data/err")
}

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

libraries=$(ldd "$bin")
check "links Qt Core and SerialPort" grep -q 'libQt6SerialPort' <<<"$libraries"
check "links Qt Sql for the journal" grep -q 'libQt6Sql' <<<"$libraries"
check "loads no display library" bash -c '! grep -Eq "libQt6(Gui|Widgets)" <<<"$1"' _ "$libraries"

ctl permissions --help
check "'permissions --help' exits 0" test "$status" -eq 0
check "'permissions --help' tells the exit status" grep -q '^Exit status:' <<<"$out"
check "'permissions --help' names the initial login" grep -q 'Brovek' <<<"$out"

for command in "" read clock set-clock summer clear write-schedule; do
    ctl $command --help
    check "'$command --help' exits 0" test "$status" -eq 0
    check "'$command --help' starts with a usage line" grep -q '^Usage: vendrilctl' <<<"$out"
    check "'$command --help' lists the options" grep -q -- '--com <n' <<<"$out"
    check "'$command --help' tells the exit status" grep -q '^Exit status:' <<<"$out"
done
ctl read --help
check "read --help lists only the exit codes read can return" bash -c '! grep -Eq "^  [45]  " <<<"$1"' _ "$out"
ctl set-clock --help
check "set-clock --help lists the refusal" grep -Eq '^  5  ' <<<"$out"
# The exit codes as "N meaning" lines: from the help, and from the README's table.
ctl --help
help_codes=$(sed -nE '/^Exit status:/,/^With/s/^  ([0-9]+)  (.*)$/\1 \2/p' <<<"$out")
readme_codes=$(awk '/^\| exit status \| meaning \|$/ { table = 1; next }
    table && /^\|---/ { next }
    table && /^\| [0-9]+ \| .* \|$/ { sub(/^\| /, ""); sub(/ \|$/, ""); sub(/ \| /, " "); print; next }
    table { exit }' "$readme")
check "the help lists exit codes" test -n "$help_codes"
check "the README's exit status table is the help's" test "$help_codes" = "$readme_codes"

for command in $(LANG=C.UTF-8 LC_ALL=C.UTF-8 "$help_commands" "$bin"); do
    check "the README tells of '$command'" grep -q "\`$command[ \`]" "$readme"
done

ctl --version
check "--version names the program and its version" grep -Eq '^vendrilctl [0-9]+\.[0-9]+' <<<"$out"

ctl reed
check "an unknown command exits 1" test "$status" -eq 1
check "an unknown command is named" grep -q 'reed' <<<"$err"

# Each command's run, through its parse to the end, asks its parser only for options the
# command was given: Qt warns of any other on standard error.
runs=("ports" "probe --device $data/no-such-tty" "read --device $data/no-such-tty"
    "clock --device $data/no-such-tty" "set-clock --now --dry-run"
    "summer on --dry-run" "clear --yes --dry-run" "write-schedule --preset 1 --dry-run"
    "permissions" "journal --last 1")
for run in "${runs[@]}"; do
    # shellcheck disable=SC2086 # each run is its words
    ctl $run
    check "'$run' asks its parser for no option it lacks" bash -c '! grep -q "QCommandLineParser" <<<"$1"' _ "$err"
done
ctl ports
check "ports exits 0" test "$status" -eq 0
check "ports says nothing on standard error" test -z "$err"

ctl read --device "$data/no-such-tty"
check "a port that does not open exits 2" test "$status" -eq 2
check "the port and the reason are given" grep -q "no-such-tty: no such device" <<<"$err"

ctl clear --yes --device "$data/no-such-tty"
check "clear with no settings file is refused with 5" test "$status" -eq 5
check "no settings file is created" test ! -e "$data/vendril/drive_c"

# A technician who never opens the program switches writing on from the command line, the
# password piped in as a line that may end in CR LF, then the command runs past the switch.
ctl_stdin() { # input, then the arguments
    local input=$1
    shift
    out=$(printf '%b' "$input" | env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
        XDG_DATA_HOME="$data" XDG_CONFIG_HOME="$data/config" "$bin" "$@" 2>"$data/err")
    status=$?
    err=$(cat "$data/err")
}
ctl_stdin '817350\r\n' permissions --allow clear --login Brovek --password-stdin
check "permissions --allow exits 0" test "$status" -eq 0
check "permissions shows the switch on" grep -q '^clear    on' <<<"$out"
check "the settings file is created" test -f "$data/vendril/drive_c/winnt/system32/prjsys.txt"
ctl clear --yes --device "$data/no-such-tty"
check "clear now gets past the switch to the port" test "$status" -eq 2
ctl_stdin 'wrong\n' permissions --deny clear --login Brovek --password-stdin
check "a wrong password exits 5" test "$status" -eq 5
ctl_stdin '' permissions --deny clear --login Brovek
check "no terminal and no --password-stdin exits 1" test "$status" -eq 1
check "and says how to give the password" grep -q -- '--password-stdin' <<<"$err"
ctl permissions
check "the switch is still on" grep -q '^clear    on' <<<"$out"

reading='[{"schema":1,"port":"COM1","ok":true,"times":["07:00","09:00","19:00","23:00"],"week":["T1-T1-T1-T1","T1-T1-T1-T1","T1-T1-T1-T1","T1-T1-T1-T1","T1-T1-T1-T1","T1-T1-T1-T1","T1-T1-T1-T1"]}]'
ctl_stdin "$reading" write-schedule --from - --dry-run
check "--from - reads standard input" test "$out" = "C4 07 00 07 00 09 00 09 00 19 00 19 00 23 00 23 00 00 00 00 00 00 00 00"

ctl write-schedule --preset 3 --dry-run
check "a dry run exits 0" test "$status" -eq 0
check "a dry run prints the bytes" test "$out" = "C4 07 00 07 00 09 00 09 00 19 00 19 00 23 00 23 00 90 90 90 90 90 90 90"

checks_done
