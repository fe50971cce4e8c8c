#!/usr/bin/env bash
# Peak resident memory of import_fdx on generated FDX files (default one of
# 30 MB; `bench/run` measures 30 MB and 234 MB, about 31 and 245 million
# bytes) as a multiple of the file's size (target: at most 8), beside
# `xmllint --noout` reading the same file, the well-known peer. Both are
# measured with /usr/bin/time -v, one process each.
# Usage: bench/fdx_import_memory.sh [BUILD_DIR] [MEGABYTES...]   (default: build-bench 30)
set -euo pipefail

build_dir="$(realpath "${1:-build-bench}")"
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(30)
here="$(cd "$(dirname "$0")" && pwd)"
invoke="$build_dir/bin/brevane-invoke"
if [ ! -x "$invoke" ]; then
  echo "no $invoke: build the tools first" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Peak resident set in kilobytes of the command given.
peak_kb() {
  /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ {print $2}'
}

for megabytes in "${sizes[@]}"; do
  file="$work/generated.fdx"
  node "$here/../tools/fdx_generate.mjs" "$file" "$megabytes"
  size=$(stat -c %s "$file")
  printf 'import_fdx {"path":"%s"}\n' "$file" >"$work/script"
  # One heading per file, the figures indented below it ("label: N MB (Nx the file)").
  echo "generated FDX of $size bytes:"
  report() {
    awk -v name="$1" -v kb="$2" -v size="$size" \
      'BEGIN { printf "  %s peak RSS: %.1f MB (%.2fx the file)\n", name, kb / 1024, kb * 1024 / size }'
  }
  report "import_fdx" "$(peak_kb "$invoke" --script "$work/script")"
  if command -v xmllint >/dev/null; then
    report "xmllint --noout" "$(peak_kb xmllint --noout "$file")"
  else
    echo "  xmllint --noout not installed"
  fi
  rm -f "$file"
done
