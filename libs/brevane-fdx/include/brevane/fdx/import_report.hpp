#pragma once
/// What an FDX import tells the writer: the report of what was kept for
/// Final Draft or is shown differently, and the four ways an import fails
/// with their messages, built here and nowhere else.

#include <cstdint>
#include <string>
#include <vector>

#include "brevane/fdx/xml_reader.hpp"

namespace brevane::fdx {

/// The report of one import.
struct FdxImportReport {
  /// FDX content the document does not show but keeps for export.
  std::vector<std::string> kept;
  /// FDX content the document shows differently from the file.
  std::vector<std::string> changed;
  /// Set when the title page keeps its lines as written.
  bool title_page_as_written = false;
  /// Set when the file names no page size, so US Letter was taken.
  bool page_size_assumed = false;

  friend bool operator==(const FdxImportReport&, const FdxImportReport&) = default;
};

/// Why an import fails, in the order of the cases.
struct FdxImportError {
  enum class Kind : std::uint8_t { NotUtf8Text, InvalidXml, NoFinalDraftElement, NoScriptContent };
  Kind kind = Kind::NotUtf8Text;
  /// The reader's fault, for `InvalidXml`.
  XmlError xml;
};

/// The message the import_fdx command answers for `error`.
std::string message(const FdxImportError& error);

}  // namespace brevane::fdx
