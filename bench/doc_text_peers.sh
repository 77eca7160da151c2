#!/usr/bin/env bash
# The 500-page Word 97-2003 document to plain text, beside the peers, in one
# run: quillet-cli text, antiword, catdoc and LibreOffice (txt export). A peer
# that is missing is installed when apt can, else skipped. Prints the best of
# three wall-clock times and the word count of each output.
#
#   bash bench/doc_text_peers.sh [build-dir]      (default build/release)
set -uo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build/release}"
cli="$build/apps/inkwright-cli/quillet-cli"
input="${DOC_BENCH_INPUT:-$here/../shared/corpus/generated/bench-500p.doc}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

need=()
command -v antiword >/dev/null || need+=(antiword)
command -v catdoc >/dev/null || need+=(catdoc)
if [ ${#need[@]} -gt 0 ]; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${need[@]}" \
    >/dev/null 2>&1 || echo "(could not install ${need[*]}; those peers are skipped)"
fi
if [ ! -x "$cli" ]; then
  cmake --preset release -S "$here" >/dev/null && cmake --build "$build" --target quillet-cli
fi

# Best of three runs of a command writing its text to $work/out.txt.
measure() {
  local name="$1"
  shift
  local best=""
  for _ in 1 2 3; do
    local start end ms
    start=$(date +%s%N)
    if ! "$@" >/dev/null 2>"$work/err.txt"; then
      echo "$name: failed: $(head -c 200 "$work/err.txt")"
      return
    fi
    end=$(date +%s%N)
    ms=$(( (end - start) / 1000000 ))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  printf '%-12s %6d ms  %7d words\n' "$name" "$best" "$(wc -w < "$work/out.txt")"
}

echo "== $(basename "$input") ($(stat -c %s "$input") bytes) to text"
measure quillet-cli sh -c '"$0" text "$1" > "$2"' "$cli" "$input" "$work/out.txt"
if command -v antiword >/dev/null; then
  measure antiword sh -c 'antiword "$0" > "$1"' "$input" "$work/out.txt"
else
  echo "antiword: not installed, skipped"
fi
if command -v catdoc >/dev/null; then
  measure catdoc sh -c 'catdoc "$0" > "$1"' "$input" "$work/out.txt"
else
  echo "catdoc: not installed, skipped"
fi
if command -v soffice >/dev/null; then
  # A private profile keeps LibreOffice from colliding with another instance.
  measure LibreOffice sh -c 'soffice "-env:UserInstallation=file://$0/lo-profile" --headless --convert-to "txt:Text (encoded):UTF8" --outdir "$0/lo" "$1" && cat "$0"/lo/*.txt > "$0/out.txt"' "$work" "$input"
else
  echo "LibreOffice: not installed, skipped"
fi
