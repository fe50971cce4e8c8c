/*
 * Reads the header and footer of an FDX document into bands of left, center and right text, then
 * stores them in the document settings. Reading splits the first paragraph of a band at its tabs
 * and sends each piece to a slot by tab stop or alignment, with labels written as placeholders
 * such as {page}. Storing has to come second, because it looks for those placeholders to set up
 * page numbering. Both bands share one completeness flag, which is lowered when something had to
 * be left out.
 */
#include "import/import_header_footer.hpp"

#include <array>
#include <utility>
#include <vector>

#include "brevane/core/page_bands.hpp"
#include "brevane/core/unicode_text.hpp"
#include "fdx_values.hpp"
#include "text_runs.hpp"

namespace brevane::fdx {
namespace {

// A label counts although its text is not stored in it; any other child counts only by the text
// directly inside it, so a paragraph of blanks is not taken for lost content.
bool has_content(const XmlElement& paragraph) {
  for (const XmlNode& node : paragraph.children) {
    if (!node.is_element()) continue;
    if (node.element->name == "DynamicLabel") return true;
    std::string text;
    for (const XmlNode& inner : node.element->children) {
      if (!inner.is_element()) text += inner.text;
    }
    if (!core::trim_white_space(text).empty()) return true;
  }
  return false;
}

// The list starts with one empty segment and grows by one per tab, so it is never empty. Later
// runs and labels continue the last segment: a run of A, tab, B followed by a page label gives the
// segments A and B{page}.
std::vector<std::string> band_segments(const XmlElement& paragraph, bool& complete) {
  std::vector<std::string> segments(1);
  for (const XmlNode& node : paragraph.children) {
    if (!node.is_element()) continue;
    const XmlElement& child = *node.element;
    if (child.name == "Text") {
      std::string text = run_text(child, false);
      for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
      }
      std::size_t from = 0;
      // After the last tab the position is npos, so substr is asked for more than is left and
      // takes the rest of the run before the loop ends.
      for (std::size_t tab = text.find('\t');; tab = text.find('\t', from)) {
        segments.back() += text.substr(from, tab - from);
        if (tab == std::string::npos) break;
        segments.emplace_back();
        from = tab + 1;
      }
    } else if (child.name == "DynamicLabel") {
      const auto type = xml_attribute(child, "Type");
      if (type == "Page #") {
        segments.back() += "{page}";
      } else if (type == "Revision" || type == "Collated Revisions") {
        segments.back() += "{revision}";
      } else {
        complete = false;
      }
    }
  }
  return segments;
}

std::vector<std::string_view> tab_stop_types(const XmlElement& paragraph) {
  std::vector<std::string_view> types;
  const XmlElement* stops = xml_child(paragraph, "Tabstops");
  if (!stops) return types;
  for (const XmlNode& node : stops->children) {
    if (node.is_element() && node.element->name == "Tabstop") {
      // A stop without a type still takes its place in the list, because stops are matched to tabs
      // by position.
      types.push_back(xml_attribute(*node.element, "Type").value_or("Left"));
    }
  }
  return types;
}

// Cuts at a code point boundary, so that no UTF-8 sequence is split, and lowers the flag only when
// text was really lost.
void cap_slot(std::string& slot, bool& complete) {
  const std::size_t cut = core::code_point_offset(slot, core::max_band_slot_length);
  if (cut != std::string::npos && cut < slot.size()) {
    slot.resize(cut);
    complete = false;
  }
}

}  // namespace

std::optional<core::PageBand> read_header_footer_band(const XmlElement& header_and_footer,
                                                      std::string_view band_name,
                                                      std::string_view visible_name,
                                                      std::string_view first_page_name,
                                                      bool& complete) {
  if (!fdx_flag_on(xml_attribute(header_and_footer, visible_name))) return std::nullopt;
  const XmlElement* band_element = xml_child(header_and_footer, band_name);
  if (!band_element) return std::nullopt;
  core::PageBand band;
  const XmlElement* paragraph = nullptr;
  for (const XmlNode& node : band_element->children) {
    if (!node.is_element() || node.element->name != "Paragraph") continue;
    if (!paragraph) {
      paragraph = node.element.get();
    } else if (has_content(*node.element)) {
      // Only the first paragraph goes into the band, so a further one is a loss only when it holds
      // something.
      complete = false;
    }
  }
  if (paragraph) {
    const std::vector<std::string> segments = band_segments(*paragraph, complete);
    const std::vector<std::string_view> stops = tab_stop_types(*paragraph);
    const auto alignment = xml_attribute(*paragraph, "Alignment");
    std::string* aligned = alignment == "Center"  ? &band.center
                           : alignment == "Right" ? &band.right
                                                  : &band.left;
    for (std::size_t i = 0; i < segments.size(); ++i) {
      const std::string_view segment = core::trim_white_space(segments[i]);
      if (segment.empty()) continue;
      std::string* slot = aligned;
      // Segment i follows tab number i, which belongs to stops[i - 1]. With the stops Center and
      // Right, the text tab, Title, tab, {page} puts Title in the center and {page} on the right.
      // Segment 0, and a segment whose stop is missing or of another type, stays in the slot named
      // by the paragraph's alignment.
      if (i >= 1 && i - 1 < stops.size()) {
        if (stops[i - 1] == "Right") slot = &band.right;
        if (stops[i - 1] == "Center") slot = &band.center;
      }
      // Several segments can land in one slot; blanks keep them apart.
      if (!slot->empty()) *slot += "   ";
      *slot += segment;
    }
    cap_slot(band.left, complete);
    cap_slot(band.center, complete);
    cap_slot(band.right, complete);
  }
  const auto first_page = xml_attribute(header_and_footer, first_page_name);
  // A missing attribute means that the band does show on the first page.
  band.first_page = !first_page || fdx_flag_on(first_page);
  return band;
}

HeaderFooterImport read_header_and_footer(const XmlElement& root) {
  HeaderFooterImport result;
  const XmlElement* element = xml_child(root, "HeaderAndFooter");
  if (!element) return result;
  result.header = read_header_footer_band(*element, "Header", "HeaderVisible", "HeaderFirstPage",
                                          result.complete);
  result.footer = read_header_footer_band(*element, "Footer", "FooterVisible", "FooterFirstPage",
                                          result.complete);
  return result;
}

void apply_header_and_footer(HeaderFooterImport bands, core::DocumentSettings& settings) {
  core::PageBand header = bands.header ? std::move(*bands.header) : core::PageBand{};
  core::PageBand footer = bands.footer ? std::move(*bands.footer) : core::PageBand{};
  using Position = core::PageNumberPosition;
  using Style = core::PageNumberStyle;
  // The order decides which slot wins when several hold a page number, and it must match the
  // positions below entry for entry.
  const std::array<std::pair<core::PageBand*, std::string*>, 4> slots = {{
      {&header, &header.right},
      {&header, &header.center},
      {&footer, &footer.center},
      {&footer, &footer.right},
  }};
  constexpr std::array<Position, 4> positions = {Position::top_right, Position::top_center,
                                                 Position::bottom_center, Position::bottom_right};
  constexpr std::array<std::pair<std::string_view, Style>, 5> forms = {{
      {"{page}", Style::plain},
      {"{page}.", Style::period},
      {"-{page}-", Style::dashes},
      {"- {page} -", Style::dashes},
      {"Page {page}", Style::word},
  }};
  bool found = false;
  // Only the first match is taken out, and a page form in a later slot stays there as text.
  // Without a match the page-number settings keep their earlier values.
  for (std::size_t i = 0; i < slots.size() && !found; ++i) {
    for (const auto& [form, style] : forms) {
      if (*slots[i].second != form) continue;
      slots[i].second->clear();
      settings.page_numbers = true;
      settings.page_number_format.position = positions[i];
      settings.page_number_format.style = style;
      // This must be read before the loop further down, which clears first_page on a band that
      // removing the number has left blank.
      settings.skip_first_page_number = !slots[i].first->first_page;
      found = true;
      break;
    }
  }
  for (std::string* slot : {&header.left, &header.center, &header.right}) {
    if (*slot == "{revision}") slot->clear();
  }
  for (core::PageBand* band : {&header, &footer}) {
    if (core::trim_white_space(band->left).empty() &&
        core::trim_white_space(band->center).empty() &&
        core::trim_white_space(band->right).empty()) {
      band->first_page = false;
    }
  }
  // The assignments below replace the whole bands, so the extra fields already in the settings are
  // carried over first.
  header.extra_fields = settings.header.extra_fields;
  footer.extra_fields = settings.footer.extra_fields;
  settings.header = std::move(header);
  settings.footer = std::move(footer);
}

}  // namespace brevane::fdx
