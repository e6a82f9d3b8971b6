#!/usr/bin/env bash
# scripts/setup with stand-ins for dpkg-query, id and apt-get: a failed
# install shows its log, which was written to a private temporary file that
# is gone afterwards.
set -euo pipefail
setup="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/tmp"
cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
exit 1
STUB
cat >"$work/bin/id" <<'STUB'
#!/bin/sh
echo 0
STUB
cat >"$work/bin/apt-get" <<'STUB'
#!/bin/sh
[ "$1" = update ] && exit 0
log=$(readlink /proc/$$/fd/1)
echo "$log" >"$PROBE"
stat -c %a "$log" >>"$PROBE"
echo "the package manager's last words"
exit 1
STUB
chmod +x "$work/bin/"*
status=0
PATH="$work/bin:$PATH" TMPDIR="$work/tmp" PROBE="$work/probe" bash "$setup" >"$work/out" 2>&1 || status=$?
fail() { echo "FAIL: $*"; cat "$work/out"; exit 1; }
[[ $status -eq 1 ]] || fail "setup ended with $status, not 1"
grep -q "the package manager's last words" "$work/out" || fail "the log was not shown"
log=$(sed -n 1p "$work/probe")
mode=$(sed -n 2p "$work/probe")
[[ "$log" == "$work/tmp/"* ]] || fail "the log went to $log, not to a private temporary file"
[[ "$mode" == 600 ]] || fail "the log file had mode $mode"
[[ -z "$(ls -A "$work/tmp")" ]] || fail "the log file stayed: $(ls -A "$work/tmp")"
echo "setup log: private and removed"
