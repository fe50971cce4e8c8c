# Turns dictionaries.json into the C++ table behind compiled_catalogue().
#   cmake -DINPUT=dictionaries.json -DOUTPUT=dictionary_catalogue_table.cpp -P catalogue_table.cmake
# Every value is written as a C++ string literal (or an integer for the
# archive size); keys the table does not need ("licence") are skipped.

file(READ ${INPUT} json)

function(cpp_literal out value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  set(${out} "\"${value}\"" PARENT_SCOPE)
endfunction()

# rows(<list key> <field>...): one brace-enclosed initializer per row.
function(rows out list)
  set(fields ${ARGN})
  set(text "")
  string(JSON count LENGTH "${json}" ${list})
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      set(row "")
      foreach(field ${fields})
        string(JSON value GET "${json}" ${list} ${i} ${field})
        if(field STREQUAL "archive_bytes")
          string(APPEND row "${value}u, ")
        else()
          cpp_literal(literal "${value}")
          string(APPEND row "${literal}, ")
        endif()
      endforeach()
      string(APPEND text "      {${row}},\n")
    endforeach()
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

rows(dictionary_rows dictionaries id version archive_path archive_bytes archive_sha256
  aff_sha256 dic_sha256 notice_file notice_sha256)
rows(thesaurus_rows thesauri id package version archive_path archive_bytes archive_sha256
  data_path data_sha256 notice_path notice_sha256)

file(WRITE ${OUTPUT}.new "// Generated from dictionaries.json by catalogue_table.cmake; do not edit.
#include \"dictionaries/dictionary_catalogue.hpp\"

namespace brevane::host {

const DictionaryCatalogue& compiled_catalogue() {
  static const DictionaryCatalogue catalogue{
    {
${dictionary_rows}    },
    {
${thesaurus_rows}    },
  };
  return catalogue;
}

}  // namespace brevane::host
")
# Only a changed table is rewritten, so an unchanged catalogue rebuilds nothing.
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
