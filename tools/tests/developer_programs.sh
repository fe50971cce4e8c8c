#!/usr/bin/env bash
# End-to-end checks of the developer programs: exact messages on stderr,
# exact replies on stdout, through the real dispatch and real files.
set -u
invoke=$1
dev=$2
. "$(dirname "$0")/expect.sh"

file() { printf "$2" >"$work/$1"; echo "$work/$1"; }
nested() { head -c "$1" </dev/zero | tr '\0' '['; head -c "$1" </dev/zero | tr '\0' ']'; }

# json-check: the parser's messages with their positions.
expect empty 1 "EOF while parsing a value at line 1 column 0" "$dev" json-check "$(file empty '')"
expect bom 1 "expected value at line 1 column 1" "$dev" json-check "$(file bom '\xef\xbb\xbf{}')"
nested 127 >"$work/deep127"
nested 128 >"$work/deep128"
expect depth-127 0 "" sh -c '"$1" json-check "$2" >/dev/null' sh "$dev" "$work/deep127"
expect depth-128 1 "recursion limit exceeded at line 1 column 128" "$dev" json-check "$work/deep128"
expect unterminated 1 "EOF while parsing a string at line 1 column 4" "$dev" json-check "$(file unterminated '"abc')"
expect control 1 "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 3" \
  "$dev" json-check "$(file control '"a\tb"')"
expect lone-surrogate 1 "lone leading surrogate in hex escape at line 1 column 8" \
  "$dev" json-check "$(file surrogate '"\\ud800"')"
expect trailing 1 "trailing characters at line 1 column 4" "$dev" json-check "$(file trailing '{} x')"
expect bad-utf8 1 "invalid unicode code point at line 1 column 3" "$dev" json-check "$(file utf8 '"a\xff"')"
expect pretty 0 $'{\n  "a": [\n    1,\n    2.0\n  ],\n  "b": {}\n}' "$dev" json-check "$(file ok '{"b":{},"a":[1,2.0]}')"

# brevane-invoke: dispatch, argument messages and a real command body.
expect unknown 1 "Command Installed_dictionaries not found" "$invoke" Installed_dictionaries '{}'
expect no-dictionaries 0 "[]" "$invoke" installed_dictionaries '{}'
mkdir -p "$XDG_DATA_HOME/app.brevane.desktop/dictionaries/dictionary-en-gb" \
         "$XDG_DATA_HOME/app.brevane.desktop/dictionaries/dictionary-fr" \
         "$XDG_DATA_HOME/app.brevane.desktop/dictionaries/thesaurus-de" \
         "$XDG_DATA_HOME/app.brevane.desktop/dictionaries/.dictionary-it.partial"
touch "$XDG_DATA_HOME/app.brevane.desktop/dictionaries/dictionary-en-gb/index.aff" \
      "$XDG_DATA_HOME/app.brevane.desktop/dictionaries/dictionary-en-gb/index.dic" \
      "$XDG_DATA_HOME/app.brevane.desktop/dictionaries/dictionary-fr/index.aff" \
      "$XDG_DATA_HOME/app.brevane.desktop/dictionaries/thesaurus-de/thesaurus.dat"
expect listed 0 '["dictionary-en-gb","thesaurus-de"]' "$invoke" installed_dictionaries '{}'
expect missing-key 1 "invalid args \`package\` for command \`read_dictionary\`: command read_dictionary missing required key package" \
  "$invoke" read_dictionary '{}'
expect wrong-type 1 "invalid args \`file\` for command \`read_dictionary\`: invalid type: integer \`5\`, expected a string" \
  "$invoke" read_dictionary '{"package":"dictionary-en","file":5}'
expect not-installed 1 "dictionary-en is not installed" "$invoke" read_dictionary '{"package":"dictionary-en","file":"aff"}'
expect not-a-thesaurus 1 "that is not a thesaurus" "$invoke" read_thesaurus '{"id":"dictionary-fr"}'
expect uninstall 0 "null" "$invoke" uninstall_dictionary '{"package":"dictionary-en-gb"}'
expect uninstall-bad 1 "Dictionary-EN is not a dictionary package" "$invoke" uninstall_dictionary '{"package":"Dictionary-EN"}'
expect after-uninstall 0 '["thesaurus-de"]' "$invoke" installed_dictionaries '{}'
printf 'installed_dictionaries {}\nread_thesaurus {"id":"thesaurus-de"}\n' >"$work/script"
expect script 0 '["thesaurus-de"]' "$invoke" --script "$work/script"

# Every command of the page is recognised, built or not.
names="read_document save_document export_pdf preview_pdf pdf_replaced_characters export_fdx import_fdx export_text
issue_revision third_party_licences print_prepare print_preview print_release list_printers
print_pages library_snapshot storage_locations set_storage_folder record_open check_project_name
create_project create_screenplay_in_project rename_screenplay rename_project duplicate_screenplay
duplicate_project set_favorite remove_from_library delete_from_disk locate_item add_to_library
add_to_project reveal_path open_pdf export_target recovery_list recovery_read recovery_store
recovery_clear recovery_delete read_dictionary installed_dictionaries install_dictionary
install_thesaurus uninstall_dictionary read_thesaurus update_check update_download update_install"
for n in $names; do echo "$n {}"; done >"$work/all"
expect all-49-known 0 "0" sh -c '"$1" --script "$2" 2>&1 | grep -c "not found$"; true' sh "$invoke" "$work/all"
expect all-49-count 0 "49" sh -c 'echo $#' sh $names

finish
