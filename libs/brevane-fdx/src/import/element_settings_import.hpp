#pragma once
/// ElementSettings of an FDX file: the formats of the known element types,
/// stored only where they differ from the built-in format of the page size;
/// the centered format, which FDX lacks, taken from a centred custom type;
/// and what the file says about its custom types, for the paragraphs that
/// use them.

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "brevane/core/element_format.hpp"
#include "brevane/core/settings.hpp"
#include "brevane/fdx/xml_tree.hpp"

namespace brevane::fdx {

/// What the ElementSettings of a type name FDX's standard list lacks say.
struct CustomTypeSettings {
  /// ParagraphSpec's indents as read (inches, not clamped).
  std::optional<double> left_indent;
  std::optional<double> right_indent;
  /// FontSpec's Style split at "+", untrimmed.
  std::vector<std::string> style_tokens;
  /// Behavior's PaginateAs, exactly as written.
  std::optional<std::string> paginate_as;
  /// ParagraphSpec's Alignment is exactly "Center".
  bool centered = false;
};

/// Custom type settings by exact FDX type name.
using CustomTypeSettingsMap = std::map<std::string, CustomTypeSettings, std::less<>>;

/// The overrides one ElementSettings' children give `type` on the page size
/// chosen: only what differs from the built-in format.
core::ElementFormat read_element_settings(std::span<const XmlNode> children, core::ElementType type,
                                          bool page_is_a4);

/// The ElementSettings of known type names into `settings.element_formats`;
/// a known type without any takes the standard ElementSettings of the page
/// size (`standard_element_settings`).
void import_known_element_settings(const XmlElement& root, bool page_is_a4,
                                   core::DocumentSettings& settings);

/// The centered format from the first centred custom type (spacing and page
/// break only), then every custom type's settings.
CustomTypeSettingsMap import_custom_element_settings(const XmlElement& root, bool page_is_a4,
                                                     core::DocumentSettings& settings);

}  // namespace brevane::fdx
