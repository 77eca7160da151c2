#!/usr/bin/env bash
# Installs the build tools and every Debian package the project links against.
# Safe to run again; needs root (or sudo) on Debian 12.
set -euo pipefail

packages=(
  # build tools
  build-essential cmake ninja-build ccache lld pkg-config git python3
  # tests
  libgtest-dev libgmock-dev
  # base: Unicode
  libicu-dev
  # containers, compression, crypto
  zlib1g-dev libssl-dev libgsf-1-dev
  # fonts: reading faces, shaping, and the files of the built-in faces
  libfreetype-dev libharfbuzz-dev libwoff-dev
  fonts-morisawa-bizud-gothic fonts-morisawa-bizud-mincho fonts-jetbrains-mono
  fonts-inter fonts-noto-cjk fonts-noto-core
  fonts-noto-color-emoji  # tests: emoji fall back to a face that has them
  hyphen-en-us hyphen-de hyphen-it hyphen-pl hyphen-pt-pt wamerican  # proof: hyphenation patterns and the English word list, converted at build time
  rapidjson-dev  # benchmarks only: the JSON parse peer in bench/json_bench.cpp, never linked into components
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# fonts: faces Debian does not package come from exact npm releases. Only the
# files the build links in are kept, in a cache folder outside the source tree
# (CMake reads it through INKWRIGHT_FONT_PACKAGE_DIR).
font_dir="${INKWRIGHT_FONT_PACKAGE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/quillet-fonts}"
font_packages=(source-sans@3.52.0 source-serif@4.5.1 pretendard@1.3.9)
font_files=(
  source-sans-3.52.0/package/TTF/SourceSans3-Regular.ttf
  source-sans-3.52.0/package/TTF/SourceSans3-Semibold.ttf
  source-sans-3.52.0/package/TTF/SourceSans3-Bold.ttf
  source-sans-3.52.0/package/TTF/SourceSans3-It.ttf
  source-serif-4.5.1/package/TTF/SourceSerif4-Regular.ttf
  source-serif-4.5.1/package/TTF/SourceSerif4-It.ttf
  source-serif-4.5.1/package/TTF/SourceSerif4-Semibold.ttf
  source-serif-4.5.1/package/TTF/SourceSerif4-Bold.ttf
  source-serif-4.5.1/package/TTF/SourceSerif4-BoldIt.ttf
  pretendard-1.3.9/package/dist/public/static/Pretendard-Regular.otf
  pretendard-1.3.9/package/dist/public/static/Pretendard-Medium.otf
  pretendard-1.3.9/package/dist/public/static/Pretendard-SemiBold.otf
  pretendard-1.3.9/package/dist/public/static/Pretendard-Bold.otf
)
need_fonts=0
for f in "${font_files[@]}"; do [ -s "$font_dir/$f" ] || need_fonts=1; done
if [ "$need_fonts" -eq 1 ]; then
  if ! command -v npm >/dev/null 2>&1; then
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -q
    "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends npm
  fi
  mkdir -p "$font_dir"
  for pkg in "${font_packages[@]}"; do
    name="${pkg%@*}"; version="${pkg##*@}"
    tarball="$font_dir/$name-$version.tgz"
    [ -s "$tarball" ] || (cd "$font_dir" && npm pack --silent "$pkg" >/dev/null)
    mkdir -p "$font_dir/$name-$version"
    members=()
    for f in "${font_files[@]}"; do
      case "$f" in "$name-$version"/*) members+=("${f#"$name-$version"/}") ;; esac
    done
    tar -xzf "$tarball" -C "$font_dir/$name-$version" "${members[@]}"
    rm -f "$tarball"
  done
fi
