#!/usr/bin/env bash
# Builds a fuzz target with libFuzzer and runs it: the docx container layer
# (zip_fuzz, xml_fuzz), the native JSON document reader (document_fuzz), the
# font readers (face_fuzz) or the RTF and HTML readers (rtf_fuzz, html_fuzz).
#   scripts/fuzz.sh zip_fuzz|xml_fuzz|document_fuzz|face_fuzz|rtf_fuzz|html_fuzz SECONDS [libFuzzer options...]
# affix_fuzz: the Hunspell affix and word reader of the proofing component.
# Not part of CI. Seeds come from the shared corpus; findings go to
# build-fuzz/<target>-crashes/.
set -euo pipefail

target="${1:?usage: scripts/fuzz.sh zip_fuzz|xml_fuzz|document_fuzz|face_fuzz|rtf_fuzz|html_fuzz SECONDS}"
seconds="${2:?usage: scripts/fuzz.sh zip_fuzz|xml_fuzz|document_fuzz|face_fuzz|rtf_fuzz|html_fuzz SECONDS}"
root="$(cd "$(dirname "$0")/.." && pwd)"
docx="$root/components/docx"
base_dir="$root/components/base"
corpus_dir="${INKWRIGHT_CORPUS_DIR:-$root/../shared/corpus}"
out="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
jobs="${FUZZ_JOBS:-8}"

case "$target" in
  zip_fuzz|xml_fuzz|document_fuzz|face_fuzz|doc_fuzz|rtf_fuzz|html_fuzz) ;;
  affix_fuzz) ;;
  *) echo "unknown target: $target" >&2; exit 2 ;;
esac

clangxx="$(command -v clang++ || command -v clang++-14 || true)"
if [[ -z "$clangxx" ]]; then
  echo "clang++ is needed for libFuzzer" >&2
  exit 2
fi

# libFuzzer's runtime ships separately on Debian.
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long){return 0;}' |
    "$clangxx" -x c++ -fsanitize=fuzzer - -o /dev/null 2>/dev/null; then
  apt-get install -y libclang-rt-14-dev
fi

mkdir -p "$out/obj-$target" "$out/$target-crashes" "$out/$target-corpus" "$out/$target-seeds"
flags=(-std=c++2b -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -I"$docx/fuzz/compat" -I"$docx/include" -I"$docx/src" -I"$base_dir/include")
libs=(-lz)

# clang 14 cannot compile libstdc++ 12's <expected>; fuzz/compat holds a small stand-in.
if [[ "$target" == document_fuzz ]]; then
  # The reader with the model and the writer it is checked against.
  native="$root/components/native"
  doc_dir="$root/components/doc"
  flags+=(-I"$native/include" -I"$native/src" -I"$doc_dir/include" -I"$doc_dir/src" -I"$base_dir/src")
  sources=("$native/fuzz/$target.cpp")
  while IFS= read -r -d '' f; do sources+=("$f"); done < <(find "$native/src" "$doc_dir/src" "$base_dir/src/json" \
    "$base_dir/src/unicode" "$base_dir/src/text" -name '*.cpp' -print0 2>/dev/null)
  libs+=(-licui18n -licuuc -licudata -lpthread)
elif [[ "$target" == doc_fuzz ]]; then
  # The Word 97-2003 reader with the document model it builds, libgsf for the
  # compound file, OpenSSL for the hashes and ICU for code pages.
  docbin="$root/components/docbin"
  doc_dir="$root/components/doc"
  flags+=(-I"$docbin/include" -I"$docbin/src" -I"$doc_dir/include" -I"$doc_dir/src" -I"$base_dir/src"
          -DDOCBIN_FUZZ_NO_LOGGER $(pkg-config --cflags libgsf-1))
  sources=("$docbin/fuzz/$target.cpp")
  while IFS= read -r -d '' f; do sources+=("$f"); done < <(find "$docbin/src" "$doc_dir/src" "$base_dir/src/json" \
    "$base_dir/src/unicode" "$base_dir/src/text" -name '*.cpp' ! -name media_log.cpp -print0 2>/dev/null)
  libs+=($(pkg-config --libs libgsf-1) -lcrypto -licui18n -licuuc -licudata -lpthread)
elif [[ "$target" == rtf_fuzz || "$target" == html_fuzz ]]; then
  # The format readers and writers with the document model they build; ICU for
  # code pages and charsets.
  formats="$root/components/formats"
  doc_dir="$root/components/doc"
  flags+=(-I"$formats/include" -I"$formats/src" -I"$doc_dir/include" -I"$doc_dir/src" -I"$base_dir/src")
  sources=("$formats/fuzz/$target.cpp")
  while IFS= read -r -d '' f; do sources+=("$f"); done < <(find "$formats/src" "$doc_dir/src" "$base_dir/src/json" \
    "$base_dir/src/unicode" "$base_dir/src/text" -name '*.cpp' -print0 2>/dev/null)
  libs+=(-licui18n -licuuc -licudata -lpthread)
elif [[ "$target" == face_fuzz ]]; then
  # The table readers and the face-record reader, with the base text helpers
  # they name faces with; HarfBuzz for the shaper's face.
  fonts="$root/components/fonts"
  flags+=(-I"$fonts/include" -I"$fonts/src" $(pkg-config --cflags harfbuzz))
  sources=("$fonts/fuzz/$target.cpp" "$fonts/src/catalog/sfnt.cpp" "$fonts/src/catalog/face.cpp"
           "$fonts/src/math/math_table.cpp" "$fonts/src/user/woff.cpp" "$base_dir/src/unicode/utf8.cpp"
           "$base_dir/src/unicode/case_mapping.cpp" "$base_dir/src/unicode/properties.cpp")
  libs+=($(pkg-config --libs harfbuzz) -licuuc -licudata -lpthread)
elif [[ "$target" == affix_fuzz ]]; then
  # The reader, the lookup and the code-page decoding, with the base services they use.
  proof="$root/components/proof"
  flags+=(-I"$proof/include" -I"$proof/src" -I"$base_dir/src")
  sources=("$proof/fuzz/$target.cpp" "$proof/src/proof_text.cpp" "$proof/src/user_words.cpp")
  while IFS= read -r -d '' f; do sources+=("$f"); done < <(find "$proof/src/hunspell" \
    "$base_dir/src/unicode" "$base_dir/src/platform" -name '*.cpp' -print0 2>/dev/null)
  libs+=(-licui18n -licuuc -licudata -lpthread)
else
  # Only the container, XML and package sources, and base's UTF-8 codec that the
  # package layer decodes with: the fuzz targets need nothing else.
  sources=("$docx/fuzz/$target.cpp" "$base_dir/src/unicode/utf8.cpp")
  while IFS= read -r -d '' f; do sources+=("$f"); done < <(find "$docx/src/package" "$docx/src/zip" "$docx/src/xml" "$docx/src/opc" -name '*.cpp' -print0)
fi

objects=()
for src in "${sources[@]}"; do
  obj="$out/obj-$target/$(echo "${src#$root/}" | tr '/' '_').o"
  objects+=("$obj")
  # Any changed header rebuilds everything: the sources are few.
  if [[ ! -f "$obj" || "$src" -nt "$obj" ||
        -n "$(find "$root/components" -path '*/tests' -prune -o -name '*.h' -newer "$obj" -print -quit)" ]]; then
    echo "compile ${src#$root/}"
    "$clangxx" "${flags[@]}" -c "$src" -o "$obj" &
    while (( $(jobs -r | wc -l) >= jobs )); do wait -n; done
  fi
done
wait
"$clangxx" "${flags[@]}" "${objects[@]}" "${libs[@]}" -o "$out/$target"

# Seeds: whole files for the zip target, XML parts of the DOCX files for the XML target.
seeds="$out/$target-seeds"
if [[ "$target" == face_fuzz ]]; then
  # Small installed fonts of each kind (TrueType, CFF, collections, variable);
  # large files only slow every run down.
  find /usr/share/fonts "$fonts/tests" -type f \( -iname '*.ttf' -o -iname '*.otf' -o -iname '*.ttc' -o -iname '*.otc' \) \
    -size -400k 2>/dev/null | sort | head -n 60 | while IFS= read -r f; do
    cp -n "$f" "$seeds/$(echo "${f#/}" | tr '/' '_')"
  done
  printf 'ttcf\0\1\0\0\0\0\0\1\0\0\0\20' > "$seeds/ttc-header"
  # A small WOFF file: one stored and one compressed table.
  python3 - "$seeds/small.woff" <<'PY'
import struct, sys, zlib
tables = [(b"cmap", bytes(range(40)), False), (b"head", b"\x00\x01" * 27, True)]
body, entries = b"", []
offset = 44 + 20 * len(tables)
for tag, data, pack in tables:
    stored = zlib.compress(data) if pack else data
    entries.append(struct.pack(">4sIIII", tag, offset + len(body), len(stored), len(data), 0))
    body += stored + b"\0" * (-len(stored) % 4)
total = 44 + 20 * len(tables) + len(body)
head = struct.pack(">4sIIHHIHHIIIII", b"wOFF", 0x10000, total, len(tables), 0, 12 + 16 * len(tables) + 96, 1, 0, 0, 0, 0, 0, 0)
open(sys.argv[1], "wb").write(head + b"".join(entries) + body)
PY
elif [[ "$target" == rtf_fuzz ]]; then
  # RTF files of the corpus, the damaged ones among them.
  cp -n "$corpus_dir"/rtf/*.rtf "$corpus_dir"/robustness/*.rtf "$seeds"/ 2>/dev/null || true
  printf '{\\rtf1{\\fonttbl{\\f0\\fcharset128 M;}}\\f0\\'"'"'93\\u8364?\\trowd\\cellx100\\intbl a\\cell\\row}' > "$seeds/small.rtf"
elif [[ "$target" == html_fuzz ]]; then
  cp -n "$corpus_dir"/html/* "$corpus_dir"/robustness/*.htm* "$seeds"/ 2>/dev/null || true
  printf '<meta charset=shift_jis><table><tr><td rowspan=3>a<td>b<tr><td>c</table><ul><li>x<ol><li>y</ol></ul>' > "$seeds/small.html"
elif [[ "$target" == doc_fuzz ]]; then
  # Word 97-2003 files of the corpus, the damaged ones among them.
  cp -n "$corpus_dir"/doc/*.doc "$corpus_dir"/doc/*.DOC "$corpus_dir"/robustness/*.doc "$corpus_dir"/generated/bench-1p.doc \
    "$seeds"/ 2>/dev/null || true
elif [[ "$target" == document_fuzz ]]; then
  # Documents in the native form: the test fixtures and small hand-made ones.
  find "$root/components/native/tests" -name '*.json' -exec cp -n {} "$seeds"/ \; 2>/dev/null || true
  printf '{}' > "$seeds/empty-object.json"
  printf '{"body":[{"kind":"para","text":"a\\u00e9","runs":[{"len":3}]}]}' > "$seeds/para.json"
  printf '[[],{}]' > "$seeds/array-form.json"
elif [[ "$target" == affix_fuzz ]]; then
  # Small hand-made pairs (affix text, a NUL byte, word text) and the installed
  # dictionaries' affix files with a few words.
  printf 'SFX A Y 1\nSFX A y ies [^aeiou]y\nPFX P Y 1\nPFX P 0 un .\n\000fly/A\ndo/P\n' > "$seeds/rules"
  printf 'SET ISO8859-2\nFORBIDDENWORD !\nMAP 1\nMAP a\xb1\nREP 1\nREP a_b c\n\000kot/!\n' > "$seeds/codepage"
  printf 'SFX X Y 1\nSFX X 0 ing/Y .\nSFX Y Y 1\nSFX Y 0 s .\n\000sing/X\n' > "$seeds/chain"
  for f in /usr/share/hunspell/*.aff; do
    [[ -f "$f" ]] || continue
    { head -c 20000 "$f"; printf '\0'; head -n 50 "${f%.aff}.dic"; } > "$seeds/$(basename "$f")" 2>/dev/null || true
  done
elif [[ "$target" == zip_fuzz ]]; then
  cp -n "$corpus_dir"/docx/*.docx "$corpus_dir"/robustness/*.docx "$corpus_dir"/hwpx/* "$seeds"/ 2>/dev/null || true
  # Small archives reach the header paths that truncated large files never do.
  python3 - "$seeds" <<'PY'
import io, sys, zipfile
out = sys.argv[1]
def save(name, build):
    buf = io.BytesIO()
    build(buf)
    open(f"{out}/small-{name}.zip", "wb").write(buf.getvalue())
def simple(buf, method, zip64=False):
    with zipfile.ZipFile(buf, "w", method) as z:
        z.writestr("[Content_Types].xml", '<Types><Default Extension="xml" ContentType="x"/></Types>')
        z.writestr("word/document.xml", "<w:document xmlns:w='u'><w:body/></w:document>")
        with z.open("_rels/.rels", "w", force_zip64=zip64) as f:
            f.write(b"<Relationships><Relationship Id='r' Target='word/document.xml'/></Relationships>")
save("stored", lambda b: simple(b, zipfile.ZIP_STORED))
save("deflated", lambda b: simple(b, zipfile.ZIP_DEFLATED))
save("zip64", lambda b: simple(b, zipfile.ZIP_DEFLATED, True))
PY
else
  for f in "$corpus_dir"/docx/*.docx "$corpus_dir"/robustness/*; do
    base="$(basename "$f")"
    python3 - "$f" "$seeds/$base" <<'PY' || true
import sys, zipfile
src, prefix = sys.argv[1], sys.argv[2]
try:
    with zipfile.ZipFile(src) as z:
        for i, n in enumerate(z.namelist()):
            if n.endswith(('.xml', '.rels')):
                data = z.read(n)
                if len(data) <= 200_000:
                    open(f"{prefix}.{i}.xml", "wb").write(data)
except Exception:
    pass
PY
  done
  cp -n "$corpus_dir"/robustness/*.fodt "$seeds"/ 2>/dev/null || true
fi

cd "$out/$target-crashes"
exec "$out/$target" -max_total_time="$seconds" -rss_limit_mb=4096 -timeout=20 \
  -artifact_prefix="$out/$target-crashes/" "${@:3}" "$out/$target-corpus" "$seeds"
