/*
 * Turns the header and footer settings, the page number and the revision mark into one
 * HeaderAndFooter section. Six slot texts are made first, with tokens such as {page} still in
 * them; each band then expands its three slots into text runs, labels and tabs. The same six texts
 * decide whether a band is visible. In a kept section the two bands are replaced and four
 * attributes set, and the rest stays.
 */
#include "export/export_header_footer.hpp"

#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "brevane/core/element_format.hpp"
#include "brevane/core/unicode_text.hpp"
#include "export/export_text_runs.hpp"

namespace brevane::fdx {
namespace {

// Lets several pieces share a slot, set apart by three spaces; the first piece in an empty slot
// gets no gap before it.
void append_to_slot(std::string& slot, std::string_view text) {
  if (!slot.empty()) slot += "   ";
  slot += text;
}

std::string_view page_number_text(core::PageNumberStyle style) {
  switch (style) {
    case core::PageNumberStyle::plain:
      return "{page}";
    case core::PageNumberStyle::dashes:
      return "- {page} -";
    case core::PageNumberStyle::word:
      return "Page {page}";
    case core::PageNumberStyle::period:
      break;
  }
  return "{page}.";
}

// The values the title, author and draft tokens stand for.
struct TokenValues {
  std::string title;
  std::string author;
  std::string draft;
};

TokenValues token_values(const core::Project& project) {
  TokenValues values;
  // The metadata title wins, and the title page's title is used only when the first is blank after
  // trimming.
  values.title = core::trim_white_space(project.metadata.title);
  if (values.title.empty()) values.title = core::trim_white_space(project.title_page.title);
  for (const std::string& author : project.title_page.authors) {
    const std::string_view name = core::trim_white_space(author);
    // Blank names are passed over before the separator is added, so "Ann", " " and "Bo" give "Ann
    // & Bo".
    if (name.empty()) continue;
    if (!values.author.empty()) values.author += " & ";
    values.author += name;
  }
  values.draft = core::trim_white_space(project.title_page.date);
  return values;
}

// A piece of a band: literal text, or a label FDX fills in itself.
struct Segment {
  // For a label this holds the DynamicLabel's Type, such as "Page #", and not text to print.
  std::string text;
  bool label = false;
};

// Splits a slot into literal text and labels, appended to `segments` in reading order. "Page
// {page}" gives the literal "Page " and then the label "Page #"; title, author and draft tokens
// are replaced within the literal and start no segment of their own.
void scan_slot(std::string_view slot, const TokenValues& values, std::vector<Segment>& segments) {
  std::string literal;
  std::size_t at = 0;
  while (at < slot.size()) {
    const std::size_t open = slot.find('{', at);
    if (open == std::string_view::npos) break;
    literal += slot.substr(at, open - at);
    const std::size_t close = slot.find('}', open + 1);
    // A brace that is never closed yields an empty name, which matches no token.
    const std::string_view name = close == std::string_view::npos
                                      ? std::string_view()
                                      : slot.substr(open + 1, close - open - 1);
    const char* label = name == "page"       ? "Page #"
                        : name == "revision" ? "Collated Revisions"
                                             : nullptr;
    if (close == std::string_view::npos) {
      literal += '{';
      at = open + 1;
    } else if (label) {
      // The text gathered so far has to go out before the label to keep the order. The clear
      // afterwards matters because a moved-from string has no specified content.
      if (!literal.empty()) segments.push_back({std::move(literal), false});
      literal.clear();
      segments.push_back({label, true});
      at = close + 1;
    } else if (name == "title" || name == "draft" || name == "author") {
      // The value is added as plain text and not scanned again, so a title that contains "{page}"
      // prints those characters.
      literal += name == "title" ? values.title : name == "draft" ? values.draft : values.author;
      at = close + 1;
    } else {
      // Only the brace of an unknown token is taken as text, and scanning resumes right behind it.
      // In "{a{page}" the outer brace and the "a" stay literal, and the page label is still found.
      literal += '{';
      at = open + 1;
    }
  }
  // Takes what follows the last token, or the whole slot when it has no brace.
  literal += slot.substr(std::min(at, slot.size()));
  if (!literal.empty()) segments.push_back({std::move(literal), false});
}

XmlElement tab_stop(double position, std::string_view type) {
  return XmlElement{
      "Tabstop", {{"Position", fdx_inches(position)}, {"Type", std::string(type)}}, {}};
}

// `slots` must point at three strings, left, center and right; `right_stop` is in inches.
XmlElement band_element(std::string_view name, const std::string* slots, const TokenValues& values,
                        double right_stop) {
  std::size_t written = 3;
  // Empty slots at the end are dropped with their tabs, but an empty slot before a filled one
  // keeps its tab. With only the right slot filled, two tabs come first and carry the text to the
  // right stop.
  if (slots[1].empty() && slots[2].empty()) {
    written = 1;
  } else if (slots[2].empty()) {
    written = 2;
  }
  std::vector<Segment> segments;
  for (std::size_t k = 0; k < written; ++k) {
    if (k > 0) segments.push_back({"\t", false});
    scan_slot(slots[k], values, segments);
  }
  // A band without text still gets one empty run, so its paragraph has a run to hold the font.
  if (segments.empty()) segments.push_back({});

  XmlElement paragraph{"Paragraph",
                       {{"Alignment", "Left"},
                        {"FirstIndent", "0.00"},
                        {"Leading", "Regular"},
                        {"LeftIndent", "1.50"},
                        {"RightIndent", "-1.00"},
                        {"SpaceBefore", "0"},
                        {"Spacing", "1"},
                        {"StartsNewPage", "No"}},
                       {}};
  const std::vector<XmlAttribute> font = default_font_attributes();
  for (const Segment& segment : segments) {
    if (!segment.label) {
      append_xml_child(paragraph, write_text_run(segment.text, {}, font));
      continue;
    }
    XmlElement label{"DynamicLabel", font, {}};
    set_xml_attribute(label, "Style", "");
    set_xml_attribute(label, "Type", segment.text);
    sort_xml_attributes(label);
    append_xml_child(paragraph, std::move(label));
  }
  XmlElement stops{"Tabstops", {}, {}};
  // The center stop lies midway between the paragraph's left indent of 1.50 and the right stop, so
  // the two 1.5 values must agree. A page 8.5 inches wide has its right stop at 7.5 and its center
  // stop at 4.5.
  append_xml_child(stops, tab_stop((1.5 + right_stop) / 2, "Center"));
  append_xml_child(stops, tab_stop(right_stop, "Right"));
  append_xml_child(paragraph, std::move(stops));
  XmlElement band{std::string(name), {}, {}};
  append_xml_child(band, std::move(paragraph));
  return band;
}

// Replaces the section's first child named like `band`, or appends it.
void place_band(XmlElement& section, XmlElement band) {
  for (XmlNode& child : section.children) {
    if (child.is_element() && child.element->name == band.name) {
      // Swapping the element inside its node keeps the band's place among the section's other
      // children.
      child.element = std::make_unique<XmlElement>(std::move(band));
      return;
    }
  }
  append_xml_child(section, std::move(band));
}

}  // namespace

std::array<std::string, 6> fdx_header_footer_texts(const core::DocumentSettings& settings) {
  std::array<std::string, 6> texts;
  const core::PageBand* bands[] = {&settings.header, &settings.footer};
  for (std::size_t b = 0; b < 2; ++b) {
    // The header fills indexes 0 to 2 and the footer 3 to 5, and the slot numbers chosen below
    // rely on that layout.
    texts[3 * b] = core::trim_white_space(bands[b]->left);
    texts[3 * b + 1] = core::trim_white_space(bands[b]->center);
    texts[3 * b + 2] = core::trim_white_space(bands[b]->right);
  }
  const core::Revisions& revisions = settings.revisions;
  if (revisions.header.pages != core::RevisionHeaderPages::off && !revisions.sets.empty()) {
    // The revision mark is added before the page number, so when both share the right slot it
    // reads "{revision}   {page}.".
    append_to_slot(texts[revisions.header.position == core::RevisionHeaderSide::left ? 0 : 2],
                   "{revision}");
  }
  if (settings.page_numbers) {
    std::size_t slot = 2;
    switch (settings.page_number_format.position) {
      case core::PageNumberPosition::top_right:
        slot = 2;
        break;
      case core::PageNumberPosition::top_center:
        slot = 1;
        break;
      case core::PageNumberPosition::bottom_center:
        slot = 4;
        break;
      case core::PageNumberPosition::bottom_right:
        slot = 5;
        break;
    }
    append_to_slot(texts[slot], page_number_text(settings.page_number_format.style));
  }
  return texts;
}

XmlElement write_header_and_footer(const core::BrevaneDocument& document,
                                   std::optional<XmlElement> kept) {
  const core::Project& project = document.project;
  const core::DocumentSettings& settings = project.settings;
  const TokenValues values = token_values(project);
  const std::array<std::string, 6> texts = fdx_header_footer_texts(settings);
  const double right_stop = core::page_width_inches(settings.page_size) - 1;

  const core::PageNumberPosition position = settings.page_number_format.position;
  const bool numbers_on_top = position == core::PageNumberPosition::top_right ||
                              position == core::PageNumberPosition::top_center;
  // The band that carries the page number follows the skip setting for its first page, and its
  // other text goes with it; the other band follows its own first_page. With numbers on top and
  // the first one skipped, the header is off on page one whatever header.first_page says.
  const bool header_first = settings.page_numbers && numbers_on_top
                                ? !settings.skip_first_page_number
                                : settings.header.first_page;
  const bool footer_first = settings.page_numbers && !numbers_on_top
                                ? !settings.skip_first_page_number
                                : settings.footer.first_page;
  // `first` is 0 for the header and 3 for the footer.
  const auto any_text = [&](std::size_t first) {
    return !texts[first].empty() || !texts[first + 1].empty() || !texts[first + 2].empty();
  };

  // StartingPage is set only on a new section; a kept one retains whatever it had.
  XmlElement section =
      kept ? std::move(*kept) : XmlElement{"HeaderAndFooter", {{"StartingPage", "1"}}, {}};
  set_xml_attribute(section, "FooterFirstPage", fdx_flag(footer_first));
  set_xml_attribute(section, "FooterVisible", fdx_flag(any_text(3)));
  set_xml_attribute(section, "HeaderFirstPage", fdx_flag(header_first));
  set_xml_attribute(section, "HeaderVisible", fdx_flag(any_text(0)));
  sort_xml_attributes(section);
  place_band(section, band_element("Header", &texts[0], values, right_stop));
  place_band(section, band_element("Footer", &texts[3], values, right_stop));
  return section;
}

}  // namespace brevane::fdx
