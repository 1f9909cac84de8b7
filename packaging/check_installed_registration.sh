#!/usr/bin/env bash
# Checks a virtual sign installed system-wide on an account where no program has run yet: registered in
# the user's data folder, it makes that folder, writes its port into comports.ini there, and takes the
# line out again at its end.
# Usage: check_installed_registration.sh VIRTUALSIGN STAGE_PARENT
set -euo pipefail
work=$(mktemp -d -p "$2")
sign=
trap '[ -n "$sign" ] && kill "$sign" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/usr/bin" "$work/usr/share/panel-sign/system"
ln "$1" "$work/usr/bin/virtualsign" 2>/dev/null || cp "$1" "$work/usr/bin/virtualsign"
home="$work/data/panel-sign"
mkfifo "$work/said"
XDG_DATA_HOME="$work/data" "$work/usr/bin/virtualsign" --register "$home" --com 2 >"$work/said" &
sign=$!
exec 3<"$work/said"
if ! read -r -t 60 device <&3; then
  echo "the sign did not start" >&2
  exit 1
fi
if ! grep -qxF "COM2=$device" "$home/comports.ini"; then
  echo "no line COM2=$device in $home/comports.ini:" >&2
  cat "$home/comports.ini" >&2 || true
  exit 1
fi
kill "$sign"
wait "$sign" || true
sign=
if [ -e "$home/comports.ini" ]; then
  echo "the sign's comports.ini stayed after its end" >&2
  exit 1
fi
