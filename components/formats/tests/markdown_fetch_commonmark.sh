#!/bin/sh
# Installs the CommonMark examples (data only) into a cache folder outside the
# source tree; markdown_commonmark_test reads them from there when present.
set -eu
dir="${QUILLET_COMMONMARK_DIR:-$HOME/.cache/quillet-commonmark}"
mkdir -p "$dir"
cd "$dir"
[ -f package.json ] || printf '{"private":true}\n' > package.json
npm install --no-audit --no-fund commonmark-spec >/dev/null
ls "$dir/node_modules/commonmark-spec/spec.json"
