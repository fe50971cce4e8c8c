#pragma once
/// The FDX title page (`TitlePage` / `Content`, positioned paragraphs) into
/// the document's title page: as fields when laying those fields out the
/// FDX way puts exactly the file's texts on exactly its rows, otherwise as
/// the lines as written. The document's title and author follow it.

#include <optional>
#include <span>
#include <vector>

#include "brevane/core/document.hpp"
#include "brevane/fdx/xml_tree.hpp"
#include "title_layout.hpp"

namespace brevane::fdx {

/// The lines of the Paragraph children of a title page's Content: blank
/// paragraphs become space above the next line, each paragraph splits at
/// its line feeds, and blank paragraphs at the end are dropped.
std::vector<core::TitleLine> read_title_page_lines(const XmlElement& content);

/// Each line holding a tab split in two: the part before it, and the rest
/// trimmed and right-aligned on the same row.
std::vector<core::TitleLine> split_title_line_tabs(std::span<const core::TitleLine> lines);

/// The pieces the lines print as on a page `page_width` inches wide; none
/// when a line has a style other than an underline of the whole line.
std::optional<std::vector<TitlePagePiece>> place_title_lines(std::span<const core::TitleLine> lines,
                                                             double page_width);

/// Sets the project's title page, metadata title and author from the root's
/// first TitlePage; true when the page is kept as written.
bool import_title_page(const XmlElement& root, core::Project& project);

}  // namespace brevane::fdx
