#!/usr/bin/env bash
# Kit service: a Confluent-compatible Schema Registry (Apicurio Registry, its
# "ccompat" API, in-memory storage) on loopback, with gates in front of it for
# basic authentication, mutual TLS and a forward proxy with proxy
# authentication (registry-gate.py).
#
#   schema-registry.sh start|stop ENV_FILE
#
# The registry is built once from Maven Central into the cache
# ($ORVANTA_KIT_CACHE/schema-registry-<version>/<hash>); later starts need no
# network. KAFKA_KIT_REGISTRY=off leaves the service out. KAFKA_KIT_REGISTRY_HEAP
# sets the JVM heap (default 256m). KAFKA_KIT_REGISTRY_PORT asks for that HTTP
# port first (when it is free).
#
# start appends to ENV_FILE:
#   SCHEMA_REGISTRY_URL              http://127.0.0.1:PORT/apis/ccompat/v7 (no authentication)
#   SCHEMA_REGISTRY_TLS_URL          https://localhost:PORT/apis/ccompat/v7; the registry's
#                                    certificate names only DNS:localhost and is signed by
#                                    the kit's CA (KAFKA_SSL_CA_PEM), so an address with
#                                    127.0.0.1 fails a host-name check
#   SCHEMA_REGISTRY_TLS_CERT_PEM     that certificate
#   SCHEMA_REGISTRY_BASIC_URL        http://127.0.0.1:PORT/apis/ccompat/v7, basic authentication
#   SCHEMA_REGISTRY_BASIC_USER, SCHEMA_REGISTRY_BASIC_PASSWORD  its user; the password holds ":"
#   SCHEMA_REGISTRY_MTLS_URL         https://localhost:PORT/apis/ccompat/v7, a client certificate
#                                    signed by the kit's CA is required (KAFKA_SSL_CLIENT_*)
#   SCHEMA_REGISTRY_PROXY_HOST, SCHEMA_REGISTRY_PROXY_PORT  HTTP forward proxy to loopback
#   SCHEMA_REGISTRY_PROXY_USER, SCHEMA_REGISTRY_PROXY_PASSWORD  its proxy-authentication user
#   SCHEMA_REGISTRY_LOG              the registry's log
set -euo pipefail

action="${1:?start or stop}"
env_file="${2:?env file}"
kit_dir="${ORVANTA_KIT_DIR:?run through kafka-kit}"
kit_source="${ORVANTA_KIT_SOURCE:?run through kafka-kit}"
cache="${ORVANTA_KIT_CACHE:?run through kafka-kit}"
source_dir="$kit_source/schema-registry"
work="$kit_dir/schema-registry"
ready_timeout=120
api_path=/apis/ccompat/v7

die() {
    echo "schema-registry: $*" >&2
    exit 1
}

ours() {
    local pid="$1"
    [[ "$pid" =~ ^[0-9]+$ ]] && [[ -r "/proc/$pid/cmdline" ]] &&
        tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -qF -- "$work/"
}

# Whether the process of the pid file still runs (while it starts, its command
# line may not show the work folder yet).
alive() {
    local pid
    pid=$(head -n1 "$1" 2>/dev/null || true)
    [[ "$pid" =~ ^[0-9]+$ ]] && kill -0 "$pid" 2>/dev/null
}

stop_pid_file() {
    local pid_file="$1" pid waited
    [[ -f "$pid_file" ]] || return 0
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
}

do_stop() {
    stop_pid_file "$work/gate.pid"
    stop_pid_file "$work/registry.pid"
    rm -rf "$work/certs" "$work/secrets" "$work/gate.ports" "$work/tmp"
}

env_value() {
    sed -n "s/^$1=//p" "$env_file" | head -n1
}

# A free loopback port: PORT when it is given and free, else any.
free_port() {
    python3 - "${1:-0}" <<'EOF'
import socket, sys
s = socket.socket()
try:
    s.bind(("127.0.0.1", int(sys.argv[1])))
except (OSError, ValueError, OverflowError):
    s.bind(("127.0.0.1", 0))
print(s.getsockname()[1])
EOF
}

random_text() {
    openssl rand -hex "$1"
}

build_stamp() {
    cat "$source_dir/pom.xml" "$source_dir/build.properties" \
        "$source_dir"/src/main/java/orvanta/kit/*.java | sha256sum | cut -d' ' -f1
}

# Builds the registry into $home once; concurrent kits wait on the lock.
fetch_registry() {
    [[ -f "$home/.complete" ]] && return 0
    command -v mvn >/dev/null || die "Maven is needed for the first start (scripts/setup installs it)"
    mkdir -p "$(dirname "$home")"
    exec 8>"$home.lock"
    flock 8
    if [[ ! -f "$home/.complete" ]]; then
        echo "schema-registry: building Apicurio Registry $version from Maven Central (once)" >&2
        local staging app_jar
        staging=$(mktemp -d "$home.XXXXXX")
        cp -r "$source_dir/pom.xml" "$source_dir/src" "$staging/"
        if ! (cd "$staging" && mvn -B -q dependency:copy -Dartifact="io.apicurio:apicurio-registry-app:$version" \
            -DoutputDirectory="$staging/app" -Dmdep.overWriteReleases=true) >"$staging/mvn.log" 2>&1; then
            tail -n 30 "$staging/mvn.log" >&2
            rm -rf "$staging"
            die "Maven could not fetch the registry"
        fi
        app_jar="$staging/app/apicurio-registry-app-$version.jar"
        mkdir -p "$staging/src/main/resources"
        # The registry's own settings, with the kit's build settings after them.
        python3 -c 'import sys, zipfile; sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read("application.properties"))' \
            "$app_jar" >"$staging/src/main/resources/application.properties" ||
            { rm -rf "$staging"; die "the registry's application.properties is missing"; }
        cat "$source_dir/build.properties" >>"$staging/src/main/resources/application.properties"
        if ! (cd "$staging" && mvn -B -q package -DskipTests) >>"$staging/mvn.log" 2>&1; then
            echo "schema-registry: the registry build failed; the last lines of its output:" >&2
            tail -n 30 "$staging/mvn.log" >&2
            rm -rf "$staging"
            exit 1
        fi
        [[ -f "$staging/target/schema-registry-1-runner.jar" ]] ||
            { rm -rf "$staging"; die "the build made no runner jar"; }
        rm -rf "$home"
        mkdir -p "$home"
        mv "$staging/target/schema-registry-1-runner.jar" "$staging/target/lib" "$home/"
        rm -rf "$staging"
        date -u +%FT%TZ >"$home/.complete"
    fi
    exec 8>&-
}

make_certs() {
    local ca_dir="$kit_dir/certs" d="$work/certs"
    [[ -f "$ca_dir/ca.key" && -f "$ca_dir/ca.pem" ]] || die "the kit's CA is missing in $ca_dir"
    rm -rf "$d"
    mkdir -p "$d"
    chmod 700 "$d"
    (
        cd "$d"
        umask 077
        openssl req -newkey rsa:2048 -nodes -sha256 -keyout registry.key -out registry.csr \
            -subj "/CN=localhost"
        printf '%s\n' "basicConstraints=CA:FALSE" "keyUsage=digitalSignature,keyEncipherment" \
            "extendedKeyUsage=serverAuth" "subjectAltName=DNS:localhost" >registry.ext
        openssl x509 -req -sha256 -days 365 -in registry.csr -CA "$ca_dir/ca.pem" -CAkey "$ca_dir/ca.key" \
            -CAcreateserial -CAserial "$d/ca.srl" -extfile registry.ext -out registry.pem
    ) >"$work/certs.log" 2>&1 || { cat "$work/certs.log" >&2; die "could not make the registry's certificate"; }
}

# Waits until the URL answers with 200 (curl options before it) or the process ends.
wait_ready() {
    local pid_file="$1" what="$2" deadline=$((SECONDS + ready_timeout))
    shift 2
    while ((SECONDS < deadline)); do
        if curl -sf -o /dev/null --max-time 2 "$@"; then
            return 0
        fi
        alive "$pid_file" || return 1
        sleep 0.3
    done
    echo "schema-registry: $what did not answer within ${ready_timeout}s" >&2
    return 1
}

do_start() {
    do_stop
    [[ "${KAFKA_KIT_REGISTRY:-on}" == off ]] && return 0
    command -v java >/dev/null || die "Java is needed"
    version=$(sed -n 's:.*<apicurio.version>\(.*\)</apicurio.version>.*:\1:p' "$source_dir/pom.xml")
    [[ -n "$version" ]] || die "no registry version in $source_dir/pom.xml"
    home="$cache/schema-registry-$version/$(build_stamp | cut -c1-16)"
    fetch_registry
    mkdir -p "$work" "$work/tmp"
    make_certs

    local http_port https_port log="$work/registry.log" try started=""
    # A port taken between choosing and binding it ends the JVM at once; then
    # it is tried again on other ports.
    for try in 1 2 3; do
        if [[ "$try" == 1 ]]; then
            http_port=$(free_port "${KAFKA_KIT_REGISTRY_PORT:-0}")
        else
            http_port=$(free_port)
        fi
        https_port=$(free_port)
        # The registry runs detached with a small heap; its storage is in
        # memory and ends with it.
        (
            cd "$work"
            exec setsid java "-Xmx${KAFKA_KIT_REGISTRY_HEAP:-256m}" -XX:+UseSerialGC -XX:TieredStopAtLevel=1 \
                -Xss512k -Djava.io.tmpdir="$work/tmp" \
                -Dquarkus.http.host=127.0.0.1 -Dquarkus.http.port="$http_port" \
                -Dquarkus.http.ssl-port="$https_port" \
                -Dquarkus.http.ssl.certificate.file="$work/certs/registry.pem" \
                -Dquarkus.http.ssl.certificate.key-file="$work/certs/registry.key" \
                -Dquarkus.http.insecure-requests=enabled \
                -Dquarkus.log.console.enable=true -Dquarkus.log.level=WARN \
                -jar "$home/schema-registry-1-runner.jar" </dev/null >"$log" 2>&1 &
            echo $! >"$work/registry.pid"
        )
        if wait_ready "$work/registry.pid" "the registry" "http://127.0.0.1:$http_port$api_path/subjects"; then
            started=yes
            break
        fi
        alive "$work/registry.pid" && break # it runs but does not answer: no use trying other ports
        echo "schema-registry: the registry ended while starting (try $try)" >&2
    done
    if [[ -z "$started" ]]; then
        tail -n 30 "$log" >&2
        die "the registry did not start"
    fi

    local secrets="$work/secrets" user=registry-user password proxy_user=proxy-user proxy_password ca_pem
    ca_pem=$(env_value KAFKA_SSL_CA_PEM)
    mkdir -p "$secrets"
    chmod 700 "$secrets"
    password="$(random_text 6):$(random_text 6)"
    proxy_password="$(random_text 6):$(random_text 4)"
    (umask 077; printf '%s\n' "$password" >"$secrets/basic"; printf '%s\n' "$proxy_password" >"$secrets/proxy")
    (
        cd "$work"
        exec setsid python3 "$source_dir/registry-gate.py" --upstream "127.0.0.1:$http_port" \
            --user "$user" --password-file "$secrets/basic" \
            --proxy-user "$proxy_user" --proxy-password-file "$secrets/proxy" \
            --cert "$work/certs/registry.pem" --key "$work/certs/registry.key" \
            --ca "$ca_pem" --ready-file "$work/gate.ports" \
            </dev/null >"$work/gate.log" 2>&1 &
        echo $! >"$work/gate.pid"
    )
    local waited=0
    while [[ ! -f "$work/gate.ports" ]] && ((waited < 100)); do
        alive "$work/gate.pid" || break
        sleep 0.1
        waited=$((waited + 1))
    done
    [[ -f "$work/gate.ports" ]] || { cat "$work/gate.log" >&2; die "the registry gates did not start"; }
    local basic_port mtls_port proxy_port
    basic_port=$(sed -n 's/^BASIC=//p' "$work/gate.ports")
    mtls_port=$(sed -n 's/^MTLS=//p' "$work/gate.ports")
    proxy_port=$(sed -n 's/^PROXY=//p' "$work/gate.ports")
    wait_ready "$work/registry.pid" "the TLS listener" --cacert "$ca_pem" \
        "https://localhost:$https_port$api_path/subjects" || die "the registry's TLS listener does not answer"

    {
        echo "# Schema Registry (tests/kit/services/schema-registry.sh)"
        echo "SCHEMA_REGISTRY_VERSION=apicurio-$version"
        echo "SCHEMA_REGISTRY_URL=http://127.0.0.1:$http_port$api_path"
        echo "SCHEMA_REGISTRY_TLS_URL=https://localhost:$https_port$api_path"
        echo "SCHEMA_REGISTRY_TLS_CERT_PEM=$work/certs/registry.pem"
        echo "SCHEMA_REGISTRY_BASIC_URL=http://127.0.0.1:$basic_port$api_path"
        echo "SCHEMA_REGISTRY_BASIC_USER=$user"
        echo "SCHEMA_REGISTRY_BASIC_PASSWORD=$password"
        echo "SCHEMA_REGISTRY_MTLS_URL=https://localhost:$mtls_port$api_path"
        echo "SCHEMA_REGISTRY_PROXY_HOST=127.0.0.1"
        echo "SCHEMA_REGISTRY_PROXY_PORT=$proxy_port"
        echo "SCHEMA_REGISTRY_PROXY_USER=$proxy_user"
        echo "SCHEMA_REGISTRY_PROXY_PASSWORD=$proxy_password"
        echo "SCHEMA_REGISTRY_LOG=$log"
    } >>"$env_file"
    echo "schema-registry: Apicurio Registry $version is up at http://127.0.0.1:$http_port$api_path" >&2
}

case "$action" in
start) do_start ;;
stop) do_stop ;;
*) die "unknown action $action (start or stop)" ;;
esac
