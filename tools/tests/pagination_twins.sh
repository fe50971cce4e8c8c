#!/usr/bin/env bash
# Both paginators must break the generated feature script identically, line
# for line (the corpus checks the rules; this checks them at full length).
set -euo pipefail
generator=$1
dev=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$generator" "$work/feature.brevane"
"$dev" paginate "$work/feature.brevane" >"$work/native.json"
node "$here/../paginate_ui.mjs" compare "$work/feature.brevane" "$work/native.json"
echo "1 passed, 0 failed"
