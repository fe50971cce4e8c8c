#pragma once
/// Element formats: the built-in format of every element type per page size,
/// a document's per-type overrides, and the one rule that resolves the two
/// into the format pagination, PDF, FDX and text export use.
///
/// Indents are inches from the left edge of the page; spacing counts blank
/// lines; the text face has ten characters per inch.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

#include "brevane/core/element.hpp"
#include "brevane/core/element_type.hpp"

namespace brevane::core {

/// The two page sizes a document can have.
enum class PageSize : std::uint8_t { letter, a4 };

/// Wire names of the page sizes ("letter", "a4"), indexed by ordinal.
inline constexpr std::array<std::string_view, 2> page_size_names = {"letter", "a4"};

/// Alignment of the text within its column.
enum class Alignment : std::uint8_t { left, center, right };

/// Wire names of the alignments ("left", "center", "right"), indexed by ordinal.
inline constexpr std::array<std::string_view, 3> alignment_names = {"left", "center", "right"};

/// A document's override of one type's format: every field optional, an
/// absent one leaves the built-in value. Undeclared keys of the stored
/// override travel in `extra_fields`.
struct ElementFormat {
  std::optional<double> left_indent;
  std::optional<double> right_indent;
  std::optional<Alignment> alignment;
  std::optional<std::uint32_t> space_before;
  std::optional<std::uint32_t> space_after;
  std::optional<bool> uppercase;
  std::optional<bool> bold;
  std::optional<bool> italic;
  std::optional<bool> underline;
  std::optional<bool> starts_new_page;
  std::optional<std::uint32_t> line_spacing;
  std::optional<ElementType> next_element;
  ExtraFields extra_fields;
};

/// The overrides of a document, by element type (the settings'
/// `element_formats`).
using ElementFormatOverrides = std::map<ElementType, ElementFormat>;

/// The format actually used for a type: every field present.
struct ResolvedElementFormat {
  double left_indent = 1.5;
  double right_indent = 7.5;
  Alignment alignment = Alignment::left;
  std::uint32_t space_before = 1;
  std::uint32_t space_after = 1;
  bool uppercase = false;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool starts_new_page = false;
  /// 1 single, 2 double, 3 triple.
  std::uint32_t line_spacing = 1;
  ElementType next_element = ElementType::action;

  friend bool operator==(const ResolvedElementFormat&, const ResolvedElementFormat&) = default;
};

/// The page width in inches: 8.5 for Letter, 595.28 / 72 for A4.
double page_width_inches(PageSize page_size);

/// The built-in format of `type` on `page_size`.
ResolvedElementFormat default_element_format(ElementType type, PageSize page_size);

/// The built-in format of `type` with `override_format` laid over it. The
/// column is clamped into the page and kept at least one inch wide, spacing
/// to at most 9 lines and line spacing to 1..3 (0 counts as 1).
ResolvedElementFormat resolve_element_format(PageSize page_size,
                                             const ElementFormat& override_format,
                                             ElementType type);

/// The format of `type` for a document with `page_size` and `overrides`: the
/// built-in one when the document has no override for the type. Never fails.
ResolvedElementFormat resolve_element_format(PageSize page_size,
                                             const ElementFormatOverrides& overrides,
                                             ElementType type);

/// Characters per line of the format's column: (right − left) × 10 rounded
/// down after a tolerance of 1e-6 (so 1.2 to 4.3 in is 31), at least 1.
std::uint32_t format_columns(const ResolvedElementFormat& format);

/// The width handed to the word wrapper for a column count: columns + 1.
std::uint32_t wrap_limit(std::uint32_t columns);

}  // namespace brevane::core
