#!/bin/sh
# Drives `quillet-cli mcp` with the official MCP TypeScript SDK over stdio.
# Usage: run.sh QUILLET_CLI [CORPUS_DIR]
# The SDK is installed into a cache folder outside the source tree. Exit
# status 77 (a skip for ctest) when node, npm or the registry is unavailable.
set -u
cli=${1:?usage: run.sh QUILLET_CLI [CORPUS_DIR]}
corpus=${2:-$(cd "$(dirname "$0")/../../../.." && pwd)/../shared/corpus}
here=$(cd "$(dirname "$0")" && pwd)
cache=${QUILLET_MCP_CLIENT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quillet-mcp-client}

command -v node >/dev/null 2>&1 || { echo "skip: node is not installed"; exit 77; }
command -v npm >/dev/null 2>&1 || { echo "skip: npm is not installed"; exit 77; }
if [ ! -d "$cache/node_modules/@modelcontextprotocol/sdk" ]; then
  mkdir -p "$cache" || { echo "skip: cannot create $cache"; exit 77; }
  [ -f "$cache/package.json" ] || echo '{"private":true,"type":"module"}' > "$cache/package.json"
  if ! (cd "$cache" && timeout 300 npm install --no-audit --no-fund --silent @modelcontextprotocol/sdk@^1 >/dev/null 2>&1); then
    echo "skip: the npm registry is unreachable (could not install @modelcontextprotocol/sdk)"
    exit 77
  fi
fi
# The script is run from the cache so that its imports resolve there.
cp "$here/client.mjs" "$cache/client.mjs" || exit 1
exec node "$cache/client.mjs" "$cli" "$corpus"
