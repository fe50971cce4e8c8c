#pragma once
/// The running header and footer of an FDX file (`HeaderAndFooter`) into
/// the document's two bands and its page-number setting. A slot holding
/// only the page number becomes the page-number setting; a header slot
/// holding only the revision label is dropped; what a visible band held
/// beyond what a band can carry is reported once.

#include <optional>
#include <string_view>

#include "brevane/core/settings.hpp"
#include "brevane/fdx/xml_tree.hpp"

namespace brevane::fdx {

/// Both bands as read, before the page number is taken out of them.
struct HeaderFooterImport {
  /// None when the band is not visible or missing.
  std::optional<core::PageBand> header;
  std::optional<core::PageBand> footer;
  /// False when a visible band held something a band cannot carry.
  bool complete = true;
};

/// One band of `header_and_footer`: "Header" with "HeaderVisible" and
/// "HeaderFirstPage", or the footer's three names. Only ever clears
/// `complete`. Line breaks inside runs become blanks, since a slot is one
/// line.
std::optional<core::PageBand> read_header_footer_band(const XmlElement& header_and_footer,
                                                      std::string_view band_name,
                                                      std::string_view visible_name,
                                                      std::string_view first_page_name,
                                                      bool& complete);

/// Both bands of the root's first HeaderAndFooter.
HeaderFooterImport read_header_and_footer(const XmlElement& root);

/// Stores the bands in `settings`, turning the first slot (header right,
/// header center, footer center, footer right) that is exactly a page-number
/// form into the page-number setting and emptying header slots that are
/// exactly "{revision}".
void apply_header_and_footer(HeaderFooterImport bands, core::DocumentSettings& settings);

}  // namespace brevane::fdx
