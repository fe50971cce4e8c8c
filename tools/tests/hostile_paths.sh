#!/usr/bin/env bash
# End-to-end checks of opening and saving at hostile paths through
# brevane-invoke: what is not a plain file of sane size is refused before a
# byte is read, a NUL in a path is refused, links and permissions survive a
# save, a save killed at any moment leaves one whole version behind, and a
# page bounded with --page reaches only chosen paths and Brevane's folders.
set -u
invoke=$1
. "$(dirname "$0")/expect.sh"

id=abcdef00-0000-4000-8000-00000000000b
# A document titled TITLE whose one action holds TEXT.
document() {
  printf '{"format":"Brevane","format_version":1,"project":{"id":"%s","metadata":{"title":"%s","author":"","contact":"","notes":""},"title_page":{"title":"","credit":"","authors":[],"source":"","contact":"","date":""},"settings":{"page_size":"letter","language":"en"},"elements":[{"id":"10000000-0000-4000-8000-000000000001","type":"action","text":"%s"}]}}' \
    "$id" "$1" "${2:-Rain.}"
}
save() { "$invoke" save_document "{\"path\":\"$1\",\"document\":$(document "${2:-Pilot}")}"; }
read_doc() { timeout 60 "$invoke" read_document "{\"path\":\"$1\"}"; }
cannot_read="could not read Brevane document"

mkfifo "$work/fifo.brevane"
mkdir "$work/folder.brevane"
truncate -s 257M "$work/huge.brevane"  # sparse: over the cap, no disk used
mkdir "$work/real"
save "$work/real/Linked.brevane" Old >/dev/null
ln -s real/Linked.brevane "$work/link.brevane"
save "$work/Private.brevane" Old >/dev/null
chmod 600 "$work/Private.brevane"
nul_message() { echo "invalid args \`path\` for command \`$1\`: path contains a NUL character"; }

# NAME STATUS OUTPUT COMMAND...: one row per hostile path.
expect fifo 1 "$cannot_read: not a regular file" read_doc "$work/fifo.brevane"
expect device 1 "$cannot_read: not a regular file" read_doc /dev/zero
expect over-cap 1 "$cannot_read: file is larger than 256 MiB" read_doc "$work/huge.brevane"
expect folder 1 "$cannot_read: Is a directory (os error 21)" read_doc "$work/folder.brevane"
expect nul-read 1 "$(nul_message read_document)" read_doc "$work/x\\u0000y"
expect nul-save 1 "$(nul_message save_document)" save "$work/x\\u0000y"
check nul-save-wrote-nothing test ! -e "$work/x"
expect link-save 0 '{"project":null}' save "$work/link.brevane" New
check link-kept test -L "$work/link.brevane" -a "$(readlink "$work/link.brevane")" = real/Linked.brevane
expect link-target-saved 0 "$(document New)" read_doc "$work/real/Linked.brevane"
expect private-save 0 '{"project":null}' save "$work/Private.brevane" New
check private-stays-0600 test "$(stat -c %a "$work/Private.brevane")" = 600
check no-temporaries test -z "$(find "$work" -name '*.tmp')"

# Saves of a multi-MB screenplay killed at whatever moment the kill lands:
# the file must always be one whole version, never a mix or a fragment.
big=$(head -c 3000000 /dev/zero | tr '\0' 'a')
mkdir "$work/kill" "$work/versions"
target="$work/kill/Big.brevane"
for i in $(seq 0 20); do
  printf 'save_document {"path":"%s","document":%s}\n' "$target" "$(document "V$i" "$big")" >"$work/save-$i"
  # The same save to a file of its own gives the whole bytes of version i.
  sed "s|$target|$work/versions/$i.brevane|" "$work/save-$i" >"$work/reference"
  "$invoke" --script "$work/reference" >/dev/null
done
mv "$work/versions/0.brevane" "$target"
whole_version() {
  for v in "$work"/versions/*.brevane; do cmp -s "$v" "$target" && return 0; done
  cmp -s "$work/kill-start" "$target"
}
for i in $(seq 1 20); do
  cp "$target" "$work/kill-start"
  "$invoke" --script "$work/save-$i" >/dev/null &
  pid=$!
  # Odd rounds wait until the temporary exists (the write is under way); even
  # rounds kill at once. Whichever moment it lands, any outcome must hold.
  if [ $((i % 2)) = 1 ]; then
    while kill -0 "$pid" 2>/dev/null && [ -z "$(find "$work/kill" -name '*.tmp')" ]; do :; done
  fi
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  check "killed-save-$i-left-a-whole-version" whole_version
done
"$invoke" --script "$work/save-20" >/dev/null
check next-save-is-whole cmp -s "$work/versions/20.brevane" "$target"
check next-save-removed-temporaries test -z "$(find "$work/kill" -name '*.tmp')"

# The page's reach (--page bounds paths as the window does): Brevane's own
# folders, paths picked in a dialog (--chosen) and the library's files only.
reach="Brevane may only use files you chose or its own folders."
page_save() { "$invoke" --page "$@" "{\"path\":\"$path\",\"document\":$(document Pilot)}"; }
mkdir -p "$HOME/Documents/Brevane/Projects"
for path in "$HOME/.profile" "$work/Unchosen.brevane" "$HOME/Documents/Brevane/Projects/../../../.bashrc"; do
  expect "page-refused-$(basename "$path")" 1 "$reach" page_save save_document
  check "page-wrote-nothing-$(basename "$path")" test ! -e "$path"
done
path="$work/Chosen.brevane"
expect page-chosen 0 '{"project":null}' page_save --chosen "$path" save_document
expect page-recent-file 0 "$(document Pilot)" "$invoke" --page read_document "{\"path\":\"$path\"}"
path="$HOME/Documents/Brevane/Projects/Own.brevane"
expect page-own-folder 0 '{"project":null}' page_save save_document
cp "$work/Chosen.brevane" "$work/Unlisted.brevane"  # a screenplay the library does not hold
expect page-delete-unlisted 1 "$reach" "$invoke" --page delete_from_disk "{\"path\":\"$work/Unlisted.brevane\"}"
check page-delete-moved-nothing test -e "$work/Unlisted.brevane"

finish
