# Sourced by the shell tests: check WHAT COMMAND... counts COMMAND's success under WHAT, and
# checks_done prints the count and fails the test when any check failed.
failures=0
passes=0

check() {
    local what=$1
    shift
    if "$@"; then
        passes=$((passes + 1))
    else
        echo "FAIL: $what"
        failures=$((failures + 1))
    fi
}

checks_done() {
    echo "$passes checks passed, $failures failed"
    [ "$failures" -eq 0 ]
}
