#!/usr/bin/env bash
# DOCX saving beside the peers, in one run:
#  1. every corpus DOCX saved by quillet-cli, then read by LibreOffice (as text)
#     and by pandoc: the saved copy must keep the words of the original
#     (LibreOffice's text of the original is in the corpus's expected-text/);
#  2. the 500-page document saved as DOCX by quillet-cli, beside LibreOffice
#     converting the same DOCX to DOCX and pandoc writing DOCX from Markdown.
# Installs LibreOffice and pandoc when they are missing.
#
#   bash bench/docx_save_peers.sh [build-dir]      (default build/release)
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build/release}"
cli="$build/apps/inkwright-cli/quillet-cli"
corpus="$here/../shared/corpus"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

need=()
command -v soffice >/dev/null || need+=(libreoffice-writer-nogui)
command -v pandoc >/dev/null || need+=(pandoc)
if [ ${#need[@]} -gt 0 ]; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${need[@]}"
fi
if [ ! -x "$cli" ]; then
  cmake --preset release -S "$here" >/dev/null && cmake --build "$build" --target quillet-cli
fi

# A private profile keeps LibreOffice from colliding with another instance.
lo=(soffice "-env:UserInstallation=file://$work/lo-profile" --headless)

echo "== words kept: LibreOffice text of the saved copy against the original's"
mkdir -p "$work/saved" "$work/txt"
for f in "$corpus"/docx/*.docx; do
  name="$(basename "$f" .docx)"
  if ! "$cli" convert "$f" "$work/saved/$name.docx" >/dev/null 2>"$work/saved/$name.err"; then
    echo "not saved: $name: $(head -c 200 "$work/saved/$name.err")"
  fi
done
"${lo[@]}" --convert-to 'txt:Text (encoded):UTF8' --outdir "$work/txt" "$work"/saved/*.docx >/dev/null 2>&1 || true
pandoc_fail=0
for f in "$work"/saved/*.docx; do
  if ! pandoc -f docx -t plain "$f" -o /dev/null 2>"$work/pandoc.err"; then
    pandoc_fail=$((pandoc_fail + 1))
    echo "pandoc cannot read: $(basename "$f"): $(head -c 200 "$work/pandoc.err")"
  fi
done
python3 - "$corpus/expected-text/docx" "$work/txt" "$corpus/docx" <<'EOF'
import collections, os, re, sys
expected_dir, ours_dir, docx_dir = sys.argv[1:4]
def words(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return collections.Counter(re.findall(r"\w+", f.read()))
rows, ok = [], 0
names = sorted(n[:-5] for n in os.listdir(docx_dir) if n.endswith(".docx"))
for name in names:
    exp = os.path.join(expected_dir, name + ".txt")
    ours = os.path.join(ours_dir, name + ".txt")
    if not os.path.exists(exp):
        rows.append((name, "no reference text")); continue
    if not os.path.exists(ours):
        rows.append((name, "LibreOffice read nothing from the saved copy")); continue
    a, b = words(exp), words(ours)
    total = max(sum(a.values()), 1)
    diff = sum(((a - b) + (b - a)).values())
    share = diff / total
    if share <= 0.01: ok += 1
    else: rows.append((name, f"{share:.1%} of {total} words differ"))
print(f"{ok} of {len(names)} saved copies within 1% of the original's words ({ok / max(len(names), 1):.0%}; goal 95%)")
for name, why in rows: print(f"  {name}: {why}")
EOF
echo "pandoc failed on $pandoc_fail saved copies"

echo
echo "== saving the 500-page document as DOCX"
src="$corpus/generated/bench-500p.docx"
pandoc -f docx -t markdown "$src" -o "$work/bench.md"
python3 - "$cli" "$src" "$work" "${lo[@]}" <<'EOF'
import statistics, subprocess, sys, time
cli, src, work, *lo = sys.argv[1:]
def timed(cmd):
    runs = []
    for _ in range(3):
        t0 = time.perf_counter()
        subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        runs.append(time.perf_counter() - t0)
    return statistics.median(runs)
ours = timed([cli, "convert", src, f"{work}/ours.docx"])
lo_t = timed(lo + ["--convert-to", "docx:MS Word 2007 XML", "--outdir", f"{work}/lo", src])
pd_t = timed(["pandoc", "-f", "markdown", "-t", "docx", f"{work}/bench.md", "-o", f"{work}/pandoc.docx"])
print(f"{'quillet-cli convert docx -> docx':44} {ours:8.3f} s")
print(f"{'LibreOffice docx -> docx':44} {lo_t:8.3f} s  ours {lo_t / ours:.1f}x faster (goal 10x)")
print(f"{'pandoc markdown -> docx':44} {pd_t:8.3f} s  ours {pd_t / ours:.1f}x faster")
EOF
