#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks need.
# Does nothing when they are all present. Works as root; elsewhere through sudo.
set -euo pipefail

packages=(
  # build tools
  cmake ninja-build pkg-config g++ python3
  # the fuzz targets: clang with its sanitizer and libFuzzer runtimes
  clang libclang-rt-14-dev
  # libraries
  liblua5.1-0-dev libxml2-dev libfreetype-dev libpng-dev zlib1g-dev libminizip-dev
  libssl-dev libcurl4-openssl-dev libfontconfig-dev uuid-dev
  libx11-dev libgl-dev libglu1-mesa-dev libegl-dev libgl1-mesa-dri
  swig
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev libebur128-dev
  xvfb xauth libxtst-dev python3-numpy python3-scipy locales
  # fonts embedded into the module
  ttf-bitstream-vera fonts-dseg
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

# Tests parse numbers under a locale whose decimal separator is a comma.
need_locale=0
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  need_locale=1
fi

if [ ${#missing[@]} -eq 0 ] && [ $need_locale -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "setup: not root and no sudo; run as root:" >&2
  if [ ${#missing[@]} -gt 0 ]; then
    echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
  fi
  if [ $need_locale -eq 1 ]; then
    echo "  echo 'de_DE.UTF-8 UTF-8' >> /etc/locale.gen && locale-gen" >&2
  fi
  exit 1
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  "${as_root[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  echo "setup: generating de_DE.UTF-8"
  if [ -f /etc/locale.gen ] && grep -q '^# *de_DE.UTF-8 UTF-8' /etc/locale.gen; then
    "${as_root[@]}" sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  elif ! grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    echo 'de_DE.UTF-8 UTF-8' | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
  fi
  "${as_root[@]}" locale-gen
fi
