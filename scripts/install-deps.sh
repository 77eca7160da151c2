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
  libfreetype-dev libharfbuzz-dev
  fonts-morisawa-bizud-gothic fonts-morisawa-bizud-mincho fonts-jetbrains-mono
  fonts-inter fonts-noto-cjk fonts-noto-core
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
