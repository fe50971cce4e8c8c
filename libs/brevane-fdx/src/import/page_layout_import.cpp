/*
 * Reads page setup and script options from the root into the document's settings. The functions do
 * not depend on one another's results; page size and margins both go through `page_layout`, which
 * falls back to the standard layout. Values that are missing or out of range leave the setting as
 * the caller passed it, and an unsupported page size or set of margins is noted in the report.
 */
#include "import/page_layout_import.hpp"

#include <charconv>
#include <cmath>
#include <string>

#include "brevane/core/unicode_text.hpp"
#include "fdx_values.hpp"
#include "import/standard_settings.hpp"

namespace brevane::fdx {
namespace {

std::optional<double> number_attribute(const XmlElement& element, std::string_view name) {
  const auto value = xml_attribute(element, name);
  return value ? read_fdx_number(*value) : std::nullopt;
}

// The shortest decimal that reads back as `value`, never in exponent form.
std::string plain_number(double value) {
  // Fixed notation can be long: the largest double has 309 digits, and the smallest need about 325
  // characters, so 400 holds any finite value.
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

// The file's PageLayout, or the standard one a file leaves out.
const XmlElement& page_layout(const XmlElement& root) {
  const XmlElement* layout = xml_child(root, "PageLayout");
  return layout ? *layout : standard_page_layout();
}

}  // namespace

// Absent is kept apart from no, because `import_page_size` treats a missing flag as on.
WholeSentences read_whole_sentences(const XmlElement& page_layout) {
  const auto value = xml_attribute(page_layout, "BreakDialogueAndActionAtSentences");
  if (!value) return WholeSentences::absent;
  return fdx_flag_on(value) ? WholeSentences::yes : WholeSentences::no;
}

bool import_page_size(const XmlElement& root, core::DocumentSettings& settings,
                      FdxImportReport& report) {
  const XmlElement* layout = &page_layout(root);
  bool a4 = false;
  // Only a size the file names counts: a file without a PageLayout is read
  // with the standard one, which says Letter.
  bool named = false;
  if (const XmlElement* size = xml_child(*layout, "PageSize")) {
    const auto width = number_attribute(*size, "Width");
    const auto height = number_attribute(*size, "Height");
    if (width && height) {
      // The fallback is recognised by its address, so `standard_page_layout` has to return the
      // same object on each call. A size that is read but not supported still counts as named,
      // since it gets its own line in the report.
      named = layout != &standard_page_layout();
      // Both sides may be off by less than 0.05 inch, so 8.2677 by 11.6929 is A4. `page_size` is
      // written for A4 alone; other sizes leave the caller's value.
      if (std::fabs(*width - 8.27) < 0.05 && std::fabs(*height - 11.69) < 0.05) {
        a4 = true;
        settings.page_size = core::PageSize::a4;
      } else if (std::fabs(*width - 8.5) >= 0.05 || std::fabs(*height - 11.0) >= 0.05) {
        report.changed.push_back("The page size (" + plain_number(*width) + " \u00D7 " +
                                 plain_number(*height) + " in) is shown as US Letter.");
      }
    }
  }
  report.page_size_assumed = !named;
  settings.whole_sentences = read_whole_sentences(*layout) != WholeSentences::no;
  return a4;
}

void import_margins(const XmlElement& root, core::DocumentSettings& settings,
                    FdxImportReport& report) {
  const XmlElement* layout = &page_layout(root);
  // Starts from the default margins, so an attribute the layout lacks keeps its default. The local
  // copy also keeps a half-accepted set out of the settings.
  core::PageMargins margins;
  for (const auto& [name, margin] :
       {std::pair<std::string_view, double*>{"TopMargin", &margins.top},
        {"BottomMargin", &margins.bottom},
        {"HeaderMargin", &margins.header},
        {"FooterMargin", &margins.footer}}) {
    // Points become inches rounded to hundredths: 72 gives 1, and 50 gives 0.69.
    if (const auto points = number_attribute(*layout, name)) {
      *margin = std::round(*points / 72 * 100) / 100;
    }
  }
  const core::PageMargins& m = margins;
  // The header may not lie deeper than the top margin nor the footer deeper than the bottom one.
  // One value out of bounds rejects all four, because the limits depend on each other.
  if (m.top >= 0.5 && m.top <= 3.0 && m.bottom >= 0.5 && m.bottom <= 3.0 && m.header >= 0.25 &&
      m.header <= m.top && m.footer >= 0.25 && m.footer <= m.bottom) {
    settings.margins = margins;
  } else {
    report.changed.push_back(
        "The page margins are outside what Brevane allows, so standard margins are used.");
  }
}

void import_target_length(const XmlElement& root, core::DocumentSettings& settings) {
  const XmlElement* target = xml_child(root, "TargetScriptLength");
  if (!target) return;
  // The text may be spread over several nodes, so it is joined before the number is read; child
  // elements are passed over.
  std::string text;
  for (const XmlNode& child : target->children) {
    if (!child.is_element()) text += child.text;
  }
  const auto pages = read_fdx_whole(text);
  if (pages && *pages >= 1 && *pages <= 1000) settings.target_pages = *pages;
}

void import_scene_number_options(const XmlElement& root, core::DocumentSettings& settings) {
  const XmlElement* options = xml_child(root, "SceneNumberOptions");
  if (!options) return;
  core::SceneNumberDisplay& display = settings.scene_number_display;
  // A missing attribute has to be told from one that is off, so the flag is written only when the
  // file has it.
  if (const auto left = xml_attribute(*options, "ShowNumbersOnLeft"))
    display.left = fdx_flag_on(left);
  if (const auto right = xml_attribute(*options, "ShowNumbersOnRight")) {
    display.right = fdx_flag_on(right);
  }
  // Positions are inches from 0 to 8.5; anything else leaves the field alone.
  const auto position = [&](std::string_view name, double& field) {
    const auto value = number_attribute(*options, name);
    if (value && *value >= 0 && *value <= 8.5) field = *value;
  };
  position("LeftLocation", display.left_position);
  position("RightLocation", display.right_position);
}

}  // namespace brevane::fdx
