#!/usr/bin/env bash
# The README's MQTT line end to end: readings of two simulated meters on a schedule, as JSON
# Lines, piped into mosquitto_pub -l, through a broker on a free loopback port, read back with
# mosquitto_sub. Each message is one reading that parses and names its port.
#   mqtt_pipeline_test.sh VENDRILCTL METERSIM
set -u
vendrilctl=$1
metersim=$2
data=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$data"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
export XDG_DATA_HOME=$data XDG_CONFIG_HOME=$data/config

# A broker on the first free port of a few tried; it says so in its log once it listens.
broker=
for attempt in 1 2 3 4 5 6 7 8; do
    port=$((20000 + RANDOM % 30000))
    cat >"$data/mosquitto.conf" <<CONF
listener $port 127.0.0.1
allow_anonymous true
persistence false
user $(id -un)
CONF
    mosquitto -c "$data/mosquitto.conf" >"$data/broker.log" 2>&1 &
    broker=$!
    for _ in $(seq 50); do
        grep -q "listen socket on port $port" "$data/broker.log" && break
        kill -0 "$broker" 2>/dev/null || break
        sleep 0.1
    done
    if grep -q "listen socket on port $port" "$data/broker.log"; then
        pids+=("$broker")
        break
    fi
    kill "$broker" 2>/dev/null
    broker=
done
[ -n "$broker" ] || fail "no broker started: $(cat "$data/broker.log")"

"$metersim" --com 1-2 --speed 9600 >"$data/meters.out" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
    [ "$(grep -c '^link:' "$data/meters.out")" = 2 ] && break
    sleep 0.1
done
[ "$(grep -c '^link:' "$data/meters.out")" = 2 ] || fail "meters did not start: $(cat "$data/meters.out")"

topic=vendril/test/readings
mosquitto_sub -h 127.0.0.1 -p "$port" -t "$topic" -C 4 -W 30 >"$data/received" &
sub=$!
# The subscriber must be in before the first message goes out.
sleep 0.5
"$vendrilctl" read --com 1,2 --speed 9600 --every 1s --count 2 --format jsonl |
    mosquitto_pub -h 127.0.0.1 -p "$port" -t "$topic" -l
status=("${PIPESTATUS[@]}")
[ "${status[0]}" = 0 ] || fail "vendrilctl exited with ${status[0]}"
[ "${status[1]}" = 0 ] || fail "mosquitto_pub exited with ${status[1]}"
wait "$sub" || fail "mosquitto_sub did not get four messages: $(cat "$data/received")"

[ "$(wc -l <"$data/received")" = 4 ] || fail "expected 4 messages: $(cat "$data/received")"
while read -r message; do
    echo "$message" | jq -e '.port | test("^COM[12]$")' >/dev/null ||
        fail "message without its port: $message"
    echo "$message" | jq -e '.energy_kwh.total and .time and .schema == 1' >/dev/null ||
        fail "message without a reading: $message"
done <"$data/received"
[ "$(jq -r .port "$data/received" | sort | uniq -c | awk '{print $1}' | sort -u)" = 2 ] ||
    fail "each meter twice: $(jq -r .port "$data/received")"
echo "mqtt pipeline: 4 messages, 2 from each meter"
