#!/usr/bin/env bash
# RTF and HTML conversions of the 500-page document beside the peers, in one
# run: its RTF to plain text, and its DOCX to HTML, by quillet-cli, pandoc and
# LibreOffice. A missing peer is skipped. Prints the best of three wall-clock
# times and the word count of each output.
#
#   bash bench/formats_peers.sh [build-dir]      (default build/release)
set -uo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build/release}"
cli="$build/apps/inkwright-cli/quillet-cli"
generated="$here/../shared/corpus/generated"
rtf="${RTF_BENCH_INPUT:-$generated/bench-500p.rtf}"
docx="${DOCX_BENCH_INPUT:-$generated/bench-500p.docx}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

if [ ! -x "$cli" ]; then
  cmake --preset release -S "$here" >/dev/null && cmake --build "$build" --target quillet-cli
fi

# Best of three runs of a command writing its result to $work/out.*.
measure() {
  local name="$1" out="$2"
  shift 2
  local best=""
  for _ in 1 2 3; do
    rm -rf "$work/lo" "$work"/out.*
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
  local words
  if [ "${out##*.}" = html ]; then
    # Words of the page's text, markup left out.
    words=$(sed -e 's/<[^>]*>/ /g' "$out" | wc -w)
  else
    words=$(wc -w < "$out")
  fi
  printf '%-12s %7d ms  %8d words\n' "$name" "$best" "$words"
}

profile="-env:UserInstallation=file://$work/lo-profile"

echo "== $(basename "$rtf") ($(stat -c %s "$rtf") bytes) to text"
measure quillet-cli "$work/out.txt" sh -c '"$0" text "$1" > "$2"' "$cli" "$rtf" "$work/out.txt"
if command -v pandoc >/dev/null; then
  measure pandoc "$work/out.txt" pandoc -f rtf -t plain --wrap=none -o "$work/out.txt" "$rtf"
else
  echo "pandoc: not installed, skipped"
fi
if command -v soffice >/dev/null; then
  measure LibreOffice "$work/out.txt" sh -c 'soffice "$0" --headless --convert-to "txt:Text (encoded):UTF8" --outdir "$1/lo" "$2" && cat "$1"/lo/*.txt > "$1/out.txt"' "$profile" "$work" "$rtf"
else
  echo "LibreOffice: not installed, skipped"
fi

echo "== $(basename "$docx") ($(stat -c %s "$docx") bytes) to HTML"
measure quillet-cli "$work/out.html" "$cli" convert "$docx" "$work/out.html"
if command -v pandoc >/dev/null; then
  measure pandoc "$work/out.html" pandoc -f docx -t html -s -o "$work/out.html" "$docx"
fi
if command -v soffice >/dev/null; then
  measure LibreOffice "$work/out.html" sh -c 'soffice "$0" --headless --convert-to html --outdir "$1/lo" "$2" && cat "$1"/lo/*.html > "$1/out.html"' "$profile" "$work" "$docx"
fi
