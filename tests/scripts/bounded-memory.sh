#!/usr/bin/env bash
# Runs a test with its memory bounded to LIMIT_MB, so that a fault that makes
# the program read or allocate without end fails the test at once instead of
# taking the machine's memory: ulimit -v, or, for a build with
# AddressSanitizer (which reserves far more address space than any useful
# bound), the sanitizer's own limit on the resident size.
# Usage: bounded-memory.sh LIMIT_MB COMMAND [ARG...]
set -euo pipefail
limit_mb=$1
shift
# The whole of ldd's answer is read first: grep -q would stop at the first
# match, and with pipefail ldd's broken pipe would then read as "no sanitizer".
libraries=$(ldd "$1" 2>/dev/null || true)
if [[ "$libraries" == *libasan* ]]; then
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}hard_rss_limit_mb=$limit_mb"
else
    ulimit -v $((limit_mb * 1024))
fi
exec "$@"
