#!/usr/bin/env bash
# Runs PROGRAM of the folder BIN beside a visible virtual sign on the first free port, which ends with it;
# when every port is named in comports.ini or present, runs PROGRAM alone and says why.
# usage: scripts/with-virtual-sign.sh BIN PROGRAM [--scheduler] [-- ARGS...]
set -uo pipefail
bin=$1
program=$2
shift 2
use_port=()
if [[ ${1-} == --scheduler ]]; then
  use_port=(--scheduler)
  shift
fi
[[ ${1-} == -- ]] && shift

reasons=$(mktemp)
trap 'rm -f "$reasons"' EXIT
# The sign prints its device, then the port it claimed; it ends with this script.
coproc SIGN { exec "$bin/virtualsign" --show --register-free "$bin" 2>"$reasons"; }
sign_pid=$SIGN_PID
if read -r -t 30 -u "${SIGN[0]}" device && read -r -t 5 -u "${SIGN[0]}" port; then
  echo "run: a virtual sign plays on $port ($device) until $program ends"
  "$bin/signctl" use-port "${port#COM}" "${use_port[@]}" --home "$bin" >/dev/null ||
    echo "run: choose $port in $program yourself${use_port:+ (as the port of a site, or the default port in Communication Setup)}"
  "$bin/$program" "$@"
  status=$?
  kill "$sign_pid" 2>/dev/null
  wait "$sign_pid" 2>/dev/null
  exit $status
fi
wait "$sign_pid" 2>/dev/null
echo "run: starting $program without a virtual sign:" >&2
sed 's/^virtualsign: /  /' "$reasons" >&2
exec "$bin/$program" "$@"
