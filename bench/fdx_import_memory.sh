#!/usr/bin/env bash
# Peak resident memory of import_fdx on a generated FDX file (default 30 MB)
# as a multiple of the file's size (target: at most 8), beside `xmllint
# --noout` reading the same file, the well-known peer. Both are measured with
# /usr/bin/time -v, one process each.
# Usage: bench/fdx_import_memory.sh [BUILD_DIR] [MEGABYTES]   (default: build-bench)
set -euo pipefail

build_dir="$(realpath "${1:-build-bench}")"
megabytes="${2:-30}"
here="$(cd "$(dirname "$0")" && pwd)"
invoke="$build_dir/bin/brevane-invoke"
if [ ! -x "$invoke" ]; then
  echo "no $invoke: build the tools first" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

file="$work/generated.fdx"
node "$here/../tools/fdx_generate.mjs" "$file" "$megabytes"
size=$(stat -c %s "$file")
printf 'import_fdx {"path":"%s"}\n' "$file" >"$work/script"

# Peak resident set in kilobytes of the command given.
peak_kb() {
  /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ {print $2}'
}

ours=$(peak_kb "$invoke" --script "$work/script")
echo "file: $size bytes"
report() {
  awk -v name="$1" -v kb="$2" -v size="$size" \
    'BEGIN { printf "%-22s peak RSS %8.1f MB  %5.2fx the file\n", name, kb / 1024, kb * 1024 / size }'
}
report "import_fdx" "$ours"
if command -v xmllint >/dev/null; then
  report "xmllint --noout" "$(peak_kb xmllint --noout "$file")"
else
  echo "xmllint --noout        not installed"
fi
