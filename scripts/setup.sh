#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks need, and unpacks
# Debian's source package of Lua 5.1 into deps/lua5.1 (the build compiles it into the module).
# Does nothing when they are all present. Works as root; elsewhere through sudo.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  # build tools
  cmake ninja-build pkg-config g++ python3
  # unpacking Debian's source packages
  dpkg-dev
  # the fuzz targets: clang with its sanitizer and libFuzzer runtimes
  clang libclang-rt-14-dev
  # libraries
  libxml2-dev libfreetype-dev libpng-dev zlib1g-dev libminizip-dev
  libssl-dev libcurl4-openssl-dev libfontconfig-dev uuid-dev
  libx11-dev libgl-dev libglu1-mesa-dev libegl-dev libgl1-mesa-dri
  swig
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev libebur128-dev
  xvfb xauth libxtst-dev openbox python3-numpy python3-scipy locales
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

lua_dir=deps/lua5.1
need_lua=0
if [ ! -f "$lua_dir/src/lapi.c" ]; then
  need_lua=1
fi

if [ ${#missing[@]} -eq 0 ] && [ $need_locale -eq 0 ] && [ $need_lua -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
elif [ ${#missing[@]} -eq 0 ] && [ $need_locale -eq 0 ]; then
  as_root=()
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

# The deb-src entries of the machine's own apt sources, for its release only (third-party
# repositories may have no sources), in deb822 form on standard output.
source_entries() {
  local codename
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  if [ -z "$codename" ]; then
    echo "setup: no VERSION_CODENAME in /etc/os-release" >&2
    return 1
  fi
  local files=()
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && files+=("$f")
  done
  if [ ${#files[@]} -gt 0 ]; then
    awk -v codename="$codename" '
      function release(s) { return s == codename || index(s, codename "-") == 1 || index(s, codename "/") == 1 }
      function flush(   n, i, parts, kept, deb, types) {
        if (uris != "" && suites != "" && enabled != "no") {
          n = split(types_, parts, /[ \t]+/)
          deb = 0
          for (i = 1; i <= n; i++) if (parts[i] == "deb" || parts[i] == "deb-src") deb = 1
          n = split(suites, parts, /[ \t]+/)
          kept = ""
          for (i = 1; i <= n; i++) if (parts[i] != "" && release(parts[i])) kept = kept " " parts[i]
          if (deb && kept != "") {
            print "Types: deb-src"
            print "URIs: " uris
            print "Suites:" kept
            if (components != "") print "Components: " components
            if (signed != "") print "Signed-By: " signed
            print ""
          }
        }
        types_ = uris = suites = components = signed = enabled = ""
      }
      /^[ \t]*#/ { next }
      /^[ \t]*$/ { flush(); next }
      # A continuation line (an inline key of Signed-By).
      /^[ \t]/ { if (key == "signed-by") signed = signed "\n" $0; next }
      {
        key = tolower($0); sub(/:.*/, "", key)
        value = $0; sub(/^[^:]*:[ \t]*/, "", value)
        if (key == "types") types_ = value
        else if (key == "uris") uris = value
        else if (key == "suites") suites = value
        else if (key == "components") components = value
        else if (key == "signed-by") signed = value
        else if (key == "enabled") enabled = tolower(value)
      }
      END { flush() }
    ' "${files[@]}"
  fi
  local lists=()
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && lists+=("$f")
  done
  if [ ${#lists[@]} -gt 0 ]; then
    # One-line entries: "deb [options] URI SUITE COMPONENT...".
    awk -v codename="$codename" '
      function release(s) { return s == codename || index(s, codename "-") == 1 || index(s, codename "/") == 1 }
      {
        sub(/#.*/, "")
        if ($1 != "deb") next
        i = 2
        signed = ""
        if ($i ~ /^\[/) {
          while (i <= NF) {
            if ($i ~ /signed-by=/) { signed = $i; sub(/.*signed-by=/, "", signed); sub(/\].*/, "", signed) }
            if ($i ~ /\]$/) { i++; break }
            i++
          }
        }
        uri = $i; suite = $(i + 1)
        if (uri == "" || suite == "" || !release(suite)) next
        components = ""
        for (j = i + 2; j <= NF; j++) components = components (components == "" ? "" : " ") $j
        print "Types: deb-src"
        print "URIs: " uri
        print "Suites: " suite
        if (components != "") print "Components: " components
        if (signed != "") print "Signed-By: " signed
        print ""
      }
    ' "${lists[@]}"
  fi
}

# Debian's source package of Lua 5.1 with Debian's patches applied, fetched with the machine's
# sources turned into deb-src entries in a private apt folder; the system's apt configuration
# is not touched.
if [ $need_lua -eq 1 ]; then
  echo "setup: fetching Debian's source package of Lua 5.1 into $lua_dir"
  mkdir -p deps
  work=$(mktemp -d "$PWD/deps/.fetch.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  chmod 755 "$work"
  mkdir -p "$work/lists/partial" "$work/cache/archives/partial" "$work/parts" "$work/unpack"
  : > "$work/src.list"
  source_entries > "$work/parts/debian-src.sources"
  if [ ! -s "$work/parts/debian-src.sources" ]; then
    echo "setup: no apt source of this release to take the Lua source package from" >&2
    exit 1
  fi
  apt_options=(-o Dir::Etc::SourceList="$work/src.list" -o Dir::Etc::SourceParts="$work/parts"
    -o Dir::State::Lists="$work/lists" -o Dir::Cache="$work/cache")
  apt-get "${apt_options[@]}" update
  (cd "$work/unpack" && apt-get "${apt_options[@]}" source lua5.1)
  unpacked=$(find "$work/unpack" -mindepth 1 -maxdepth 1 -type d -name 'lua5.1-*' | head -n 1)
  if [ -z "$unpacked" ] || [ ! -f "$unpacked/src/lapi.c" ]; then
    echo "setup: the Lua source package did not unpack" >&2
    exit 1
  fi
  rm -rf "$lua_dir"
  mv "$unpacked" "$lua_dir"
  echo "setup: Lua 5.1 source in $lua_dir"
fi
