#pragma once
/// `export_fdx_document`: a screenplay document as the whole text of an FDX
/// file, with the list of what the file cannot carry. Parts the document
/// kept from an earlier FDX import (`x_fdx`) are reused where unchanged.
///
/// Characters that XML 1.0 cannot hold (C0 controls other than tab, line
/// feed and carriage return, U+FFFE and U+FFFF) never reach the text: they
/// are left out wherever they stand.

#include <cstdint>
#include <string>
#include <vector>

#include "brevane/core/document.hpp"

namespace brevane::fdx {

/// What an export gives.
struct FdxExportOutput {
  /// The file, UTF-8 with line feeds.
  std::string text;
  /// What the file does not carry; empty when nothing applies.
  std::vector<std::string> left_out;
};

/// Writes `document` (already validated) as FDX; never fails and never
/// changes the document.
FdxExportOutput export_fdx_document(const core::BrevaneDocument& document);

/// A length in eighths of a page as text: "3" for 24, "5/8" for 5, "1 3/8"
/// for 11.
std::string scene_length_text(std::uint64_t eighths);

/// Removes from `text` every character XML 1.0 cannot hold.
void remove_non_xml_characters(std::string& text);

}  // namespace brevane::fdx
