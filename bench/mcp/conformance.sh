#!/bin/sh
# Runs the MCP conformance suite's server scenarios against `quillet-cli mcp`,
# bridged from stdio to streamable HTTP on a loopback port by supergateway.
# Usage: conformance.sh QUILLET_CLI [PORT]
# Tools are installed into a cache folder outside the source tree; 0.1.8 of
# the suite is the newest that runs on Node 20.
set -u
cli=${1:?usage: conformance.sh QUILLET_CLI [PORT]}
port=${2:-18931}
cache=${QUILLET_MCP_CONFORMANCE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quillet-mcp-conformance}
command -v npm >/dev/null 2>&1 || { echo "skip: npm is not installed"; exit 77; }
mkdir -p "$cache"
[ -f "$cache/package.json" ] || echo '{"private":true}' > "$cache/package.json"
if [ ! -x "$cache/node_modules/.bin/conformance" ] || [ ! -x "$cache/node_modules/.bin/supergateway" ]; then
  (cd "$cache" && timeout 300 npm install --no-audit --no-fund --silent \
      @modelcontextprotocol/conformance@0.1.8 supergateway@4 >/dev/null 2>&1) ||
    { echo "skip: the npm registry is unreachable"; exit 77; }
fi
bin="$cache/node_modules/.bin"
"$bin/supergateway" --stdio "$cli mcp" --outputTransport streamableHttp --stateful \
  --port "$port" --logLevel none >/dev/null 2>&1 &
bridge=$!
trap 'kill $bridge 2>/dev/null' EXIT INT TERM
sleep 3
cd "$cache" || exit 1
scenarios=$("$bin/conformance" list --server 2>/dev/null | sed -n 's/^  - //p')
passed=0
failed=0
for scenario in $scenarios; do
  if out=$("$bin/conformance" server --url "http://127.0.0.1:$port/mcp" --scenario "$scenario" 2>&1); then
    passed=$((passed + 1))
    echo "pass $scenario"
  else
    failed=$((failed + 1))
    echo "fail $scenario: $(echo "$out" | grep -m3 -iE 'fail|error' | tr '\n' ' ' | cut -c1-300)"
  fi
done
echo "$passed passed, $failed failed"
