#!/usr/bin/env bash
# Kit service: more brokers for the kit's cluster, for tests that move replicas
# between brokers. Off unless KAFKA_KIT_EXTRA_BROKERS names how many (1 to 4).
# Each is a broker-only KRaft node (ids 2, 3, ...) that joins the kit's
# controller and listens on PLAINTEXT only, so clients on the other listeners
# still see the one broker.
#
#   extra-brokers.sh start|stop ENV_FILE
#
# start launches them, waits until the cluster lists them and appends
# KAFKA_EXTRA_BROKER_IDS (comma-separated ids) and KAFKA_EXTRA_BROKER_PLAINTEXT
# (their addresses) to ENV_FILE. stop ends the brokers this kit started.
set -euo pipefail

action="${1:?start or stop}"
env_file="${2:?env file}"
kit_dir="${ORVANTA_KIT_DIR:?run through kafka-kit}"
kit_source="${ORVANTA_KIT_SOURCE:?run through kafka-kit}"
cache="${ORVANTA_KIT_CACHE:?run through kafka-kit}"
work="$kit_dir/extra-brokers"
count="${KAFKA_KIT_EXTRA_BROKERS:-0}"
ready_timeout=120

die() {
    echo "extra-brokers: $*" >&2
    exit 1
}

ours() {
    local pid="$1"
    [[ "$pid" =~ ^[0-9]+$ ]] && [[ -r "/proc/$pid/cmdline" ]] &&
        tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -qF -- "$work/"
}

do_stop() {
    local pid_file pid waited
    shopt -s nullglob
    for pid_file in "$work"/broker-*.pid; do
        pid=$(head -n1 "$pid_file" 2>/dev/null || true)
        if ours "$pid"; then
            kill -TERM "$pid" 2>/dev/null || true
            waited=0
            while ours "$pid" && ((waited < 150)); do
                sleep 0.1
                waited=$((waited + 1))
            done
            ours "$pid" && kill -KILL "$pid" 2>/dev/null || true
        fi
        rm -f "$pid_file"
    done
    shopt -u nullglob
    rm -rf "$work"/data-* "$work"/config-*
}

env_value() {
    sed -n "s/^$1=//p" "$env_file" | head -n1
}

free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

do_start() {
    [[ "$count" =~ ^[0-9]+$ ]] || die "KAFKA_KIT_EXTRA_BROKERS must be a number"
    ((count == 0)) && return 0
    ((count <= 4)) || die "at most 4 extra brokers"
    do_stop
    local version home voters cluster_id bootstrap
    version=$(sed -n 's:.*<kafka.version>\(.*\)</kafka.version>.*:\1:p' "$kit_source/pom.xml")
    home="${ORVANTA_KIT_KAFKA_HOME:-$cache/kafka-$version}"
    [[ -f "$home/.complete" ]] || die "the broker distribution is missing in $home"
    voters=$(sed -n 's/^controller.quorum.voters=//p' "$kit_dir/config/server.properties")
    cluster_id=$(env_value KAFKA_CLUSTER_ID)
    bootstrap=$(env_value KAFKA_PLAINTEXT)
    [[ -n "$voters" && -n "$cluster_id" && -n "$bootstrap" ]] || die "the kit's broker settings cannot be read"
    mkdir -p "$work"

    local ids=() addresses=() i id port config
    for ((i = 0; i < count; i++)); do
        id=$((i + 2))
        port=$(free_port)
        config="$work/config-$id.properties"
        cat >"$config" <<EOF
process.roles=broker
node.id=$id
controller.quorum.voters=$voters
controller.listener.names=CONTROLLER
inter.broker.listener.name=PLAINTEXT
listeners=PLAINTEXT://127.0.0.1:$port
advertised.listeners=PLAINTEXT://127.0.0.1:$port
listener.security.protocol.map=PLAINTEXT:PLAINTEXT,CONTROLLER:PLAINTEXT
log.dirs=$work/data-$id
authorizer.class.name=org.apache.kafka.metadata.authorizer.StandardAuthorizer
allow.everyone.if.no.acl.found=true
super.users=User:ANONYMOUS
num.partitions=1
default.replication.factor=1
offsets.topic.replication.factor=1
group.initial.rebalance.delay.ms=0
EOF
        java -Xms64m -Xmx256m -cp "$home/libs/*" "-Dlog4j.configuration=file:$kit_dir/config/log4j.properties" \
            kafka.tools.StorageTool format -t "$cluster_id" -c "$config" >"$work/format-$id.log" 2>&1 ||
            { cat "$work/format-$id.log" >&2; die "formatting broker $id failed"; }
        setsid bash -c 'echo $$ >"$1"; shift; exec "$@"' _ "$work/broker-$id.pid" \
            java -Xms64m -Xmx256m -XX:+UseG1GC -XX:ActiveProcessorCount=2 -XX:+ExitOnOutOfMemoryError \
            -Djava.awt.headless=true "-Dlog4j.configuration=file:$kit_dir/config/log4j.properties" \
            -cp "$home/libs/*" kafka.Kafka "$config" </dev/null >"$work/broker-$id.log" 2>&1 &
        ids+=("$id")
        addresses+=("127.0.0.1:$port")
    done

    local deadline=$((SECONDS + ready_timeout)) listed missing
    while ((SECONDS < deadline)); do
        listed=$(timeout 10 kcat -L -b "$bootstrap" -m 5 2>/dev/null || true)
        missing=0
        for id in "${ids[@]}"; do
            grep -q "broker $id at" <<<"$listed" || missing=1
        done
        if ((missing == 0)); then
            local IFS=,
            printf '%s\n' "KAFKA_EXTRA_BROKER_IDS=${ids[*]}" "KAFKA_EXTRA_BROKER_PLAINTEXT=${addresses[*]}" >>"$env_file"
            return 0
        fi
        sleep 1
    done
    for id in "${ids[@]}"; do
        echo "extra-brokers: broker $id did not join within ${ready_timeout}s; the last lines of its log:" >&2
        tail -n 20 "$work/broker-$id.log" >&2 || true
    done
    do_stop
    return 1
}

case "$action" in
    start) do_start ;;
    stop) do_stop ;;
    *) die "unknown action $action" ;;
esac
