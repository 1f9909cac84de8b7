#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test, fuzz and run.
# A second run finds everything present and returns at once without apt-get.
set -euo pipefail

packages=(
  # build tools; mold links much faster than GNU ld
  build-essential cmake ninja-build pkg-config git ccache mold
  # installing and packaging: manual pages from --help, and the file types dpkg-shlibdeps needs to know
  help2man file
  # formatting check of the test command
  clang-format-14
  # the compiler of every build (it compiles them in about half the time GCC takes), with its sanitizer and
  # libFuzzer runtimes
  clang libclang-rt-14-dev
  # Qt 6 Widgets and Svg for the two programs; platform plugins incl. offscreen
  qt6-base-dev qt6-svg-dev qt6-qpa-plugins libgl-dev
  # glyph source for the double-byte tables
  unifont
  # metafile decoders for pictures
  libemf2svg-dev libwmf-dev
  # the PostScript fonts libwmf maps metafile fonts to (it refuses to play without them)
  fonts-urw-base35
  # JPEG writing without chroma subsampling for the picture fixture generator
  libjpeg-dev
  # fonts: editor text and Chinese captions
  fonts-dejavu-core fonts-wqy-zenhei
  # the transmission history (SQLite) and its fingerprints (SHA-256 from Nettle)
  libsqlite3-dev nettle-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # a serial device server as users run one, in front of a virtual sign in the transport tests
  ser2net
  # looking at the programs under a virtual display
  xvfb xauth xdotool imagemagick
  # opening message files by their type as a desktop does, and checking the menu entries and that type
  xdg-utils libfile-mimeinfo-perl desktop-file-utils shared-mime-info
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}" >&2
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
else
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
