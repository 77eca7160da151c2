#!/usr/bin/env bash
# Page counts beside the stored ones and LibreOffice's, in one run:
#  1. every corpus DOCX with a page count in features.tsv laid out by
#     `quillet-cli info` and converted to PDF by LibreOffice (pages by pdfinfo):
#     how many of each equal the stored count;
#  2. the 500-page document: `quillet-cli info` (open and lay out) beside
#     LibreOffice converting it to PDF.
# Installs LibreOffice and poppler-utils when they are missing.
#
#   bash bench/page_counts.sh [build-dir]      (default build/release)
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build/release}"
cli="$build/apps/inkwright-cli/quillet-cli"
corpus="$here/../shared/corpus"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

need=()
command -v soffice >/dev/null || need+=(libreoffice-writer-nogui)
command -v pdfinfo >/dev/null || need+=(poppler-utils)
if [ ${#need[@]} -gt 0 ]; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${need[@]}" || true
fi
if [ ! -x "$cli" ]; then
  cmake --preset release -S "$here" >/dev/null && cmake --build "$build" --target quillet-cli
fi
have_lo=0
if command -v soffice >/dev/null && command -v pdfinfo >/dev/null; then have_lo=1; fi

pdf_pages() { pdfinfo "$1" 2>/dev/null | awk '/^Pages:/ {print $2}'; }
ours_pages() { timeout 120 "$cli" info "$1" 2>/dev/null | sed -n 's/.*"pages":\([0-9]*\).*/\1/p'; }
now_ms() { date +%s%3N; }

total=0 ours_equal=0 lo_equal=0 ours_failed=0
while IFS=$'\t' read -r file _creator stored _features; do
  case "$file" in docx/*.docx) ;; *) continue ;; esac
  [[ "$stored" =~ ^[0-9]+$ ]] && [ "$stored" -gt 0 ] || continue
  path="$corpus/$file"
  [ -f "$path" ] || continue
  total=$((total + 1))
  ours="$(ours_pages "$path" || true)"
  if [ -z "$ours" ]; then ours_failed=$((ours_failed + 1)); fi
  [ "$ours" = "$stored" ] && ours_equal=$((ours_equal + 1))
  lo="-"
  if [ "$have_lo" = 1 ]; then
    rm -f "$work"/*.pdf
    cp "$path" "$work/in.docx"
    timeout 300 soffice --headless --convert-to pdf --outdir "$work" "$work/in.docx" >/dev/null 2>&1 || true
    lo="$(pdf_pages "$work/in.pdf" || true)"
    [ "$lo" = "$stored" ] && lo_equal=$((lo_equal + 1))
  fi
  printf '%-70.70s stored %4s  ours %4s  LibreOffice %4s\n' "${file#docx/}" "$stored" "${ours:-fail}" "${lo:--}"
done < "$corpus/features.tsv"

echo
echo "documents with a stored page count: $total"
echo "our count equals it:                $ours_equal (failures: $ours_failed)"
if [ "$have_lo" = 1 ]; then
  echo "LibreOffice's count equals it:      $lo_equal"
else
  echo "LibreOffice's count equals it:      skipped (soffice or pdfinfo missing)"
fi

big="$corpus/generated/bench-500p.docx"
if [ -f "$big" ]; then
  echo
  start=$(now_ms)
  info="$("$cli" info "$big")"
  ours_ms=$(( $(now_ms) - start ))
  echo "500-page document, quillet-cli info: ${ours_ms} ms  $info"
  if [ "$have_lo" = 1 ]; then
    cp "$big" "$work/big.docx"
    start=$(now_ms)
    soffice --headless --convert-to pdf --outdir "$work" "$work/big.docx" >/dev/null 2>&1 || true
    lo_ms=$(( $(now_ms) - start ))
    echo "500-page document, LibreOffice to PDF: ${lo_ms} ms  pages $(pdf_pages "$work/big.pdf" || echo '?')"
    if [ "$ours_ms" -gt 0 ]; then echo "ratio: $(awk -v a="$lo_ms" -v b="$ours_ms" 'BEGIN {printf "%.1fx", a / b}')"; fi
  fi
fi
