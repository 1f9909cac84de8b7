#!/usr/bin/env bash
# Runs PROGRAM of the folder BIN beside a visible virtual sign on the first free port, which ends with it;
# when no sign starts (every port is named in comports.ini or present, no display, or the sign stays
# silent), runs PROGRAM alone and says why.
# usage: scripts/with-virtual-sign.sh BIN PROGRAM [--scheduler] [-- ARGS...]
# The sign has SIGN_WAIT_SECONDS (default 30) to print its device and its port; one that has not by
# then is ended.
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
wait_seconds=${SIGN_WAIT_SECONDS:-30}

sign_errors=$(mktemp)
trap 'rm -f "$sign_errors"' EXIT

# Ends the sign: politely, then for sure after two seconds.
end_sign() {
  kill "$sign_pid" 2>/dev/null
  for _ in $(seq 20); do
    kill -0 "$sign_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$sign_pid" 2>/dev/null
  wait "$sign_pid" 2>/dev/null
}

# The sign prints its device, then the port it claimed; it ends with this script.
coproc SIGN { exec "$bin/virtualsign" --show --register-free "$bin" 2>"$sign_errors"; }
sign_pid=$SIGN_PID
sign_out=${SIGN[0]}  # bash forgets the coproc's variables once it has ended
deadline=$((SECONDS + wait_seconds))
device= port=
# read's status above 128 means the time ran out; 1 means the sign closed its output.
read -r -t "$wait_seconds" -u "$sign_out" device
status=$?
if ((status == 0)); then
  left=$((deadline - SECONDS))
  read -r -t "$((left > 0 ? left : 1))" -u "$sign_out" port
  status=$?
fi

if ((status == 0)) && [[ -n $port ]]; then
  echo "run: a virtual sign plays on $port ($device) until $program ends"
  "$bin/signctl" use-port "${port#COM}" "${use_port[@]}" --home "$bin" >/dev/null ||
    echo "run: choose $port in $program yourself${use_port:+ (as the port of a site, or the default port in Communication Setup)}"
  "$bin/$program" "$@"
  program_status=$?
  end_sign
  exit $program_status
fi

silent=
((status > 128)) && silent="the virtual sign printed no port within $wait_seconds s and was ended"
end_sign
# The sign's own reasons form the list; what its libraries printed (Qt's warnings) follows apart.
{
  echo "run: starting $program without a virtual sign:"
  sed -n 's/^virtualsign: /  /p' "$sign_errors"
  if [[ -n $silent ]]; then
    echo "  $silent"
  elif ! grep -q '^virtualsign: ' "$sign_errors"; then
    echo "  the virtual sign ended without saying why"
  fi
  if grep -qv '^virtualsign: ' "$sign_errors"; then
    echo "run: the virtual sign's other messages:"
    grep -v '^virtualsign: ' "$sign_errors" | sed 's/^/  | /'
  fi
} >&2
exec "$bin/$program" "$@"
