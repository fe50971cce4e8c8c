#pragma once
/// Header and footer bands: the six slot texts of a printed page, the
/// placeholders a slot may hold, page-number styles, and the band checks.
///
/// The PDF renderer asks `page_band_texts` for every page it draws; the
/// user interface computes the same texts for its page view.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "brevane/core/settings.hpp"

namespace brevane::core {

/// The values of a band's placeholders on one page.
struct BandContext {
  /// {page}: the page's label (12, 12A, ...).
  std::string page;
  /// {pages}: the number of pages.
  std::uint64_t pages = 0;
  /// {title}, {author}, {draft}: from the metadata and the title page.
  std::string title;
  std::string author;
  std::string draft;
  /// {revision}: the page's revision pass and date.
  std::string revision;
};

/// The three slot texts of one band on one page.
struct BandSlots {
  std::string left;
  std::string center;
  std::string right;

  friend bool operator==(const BandSlots&, const BandSlots&) = default;
};

/// The six slot texts of one page.
struct BandTexts {
  BandSlots header;
  BandSlots footer;

  friend bool operator==(const BandTexts&, const BandTexts&) = default;
};

/// The placeholders of a slot template, in their fixed order.
inline constexpr std::array<std::string_view, 6> band_placeholders = {
    "{page}", "{pages}", "{title}", "{author}", "{draft}", "{revision}"};

/// The most characters (Unicode scalar values) a slot may hold.
inline constexpr std::size_t max_band_slot_length = 100;

/// The slot texts of the page with ordinal `page_ordinal` (1 for the first
/// page printed, whatever its label).
///
/// Each band's slots, trimmed and expanded with `context`, unless it is
/// page 1 and the band is not printed on the first page; then a non-empty
/// `revision_label` goes into the header's left slot (revisions header
/// position left) or right slot; then, when page numbers are on (and not
/// page 1 with the first number skipped), the page label in its style goes
/// into the slot of its position. A text put into a slot that holds text
/// already follows it after three blanks.
BandTexts page_band_texts(const DocumentSettings& settings, std::uint64_t page_ordinal,
                          const BandContext& context,
                          std::optional<std::string_view> revision_label);

/// `text` with every placeholder replaced by its value from `context`
/// ({pages} in decimal). Only the six exact lower-case names in braces are
/// placeholders; any other text in braces stays, and text put in is not
/// expanded again ({{page}} on page 12 gives {12}).
std::string expand_band_template(std::string_view text, const BandContext& context);

/// The page label as printed in `style`: "12.", "12", "- 12 -", "Page 12".
std::string format_page_number(PageNumberStyle style, std::string_view label);

/// True when each slot has at most 100 characters and holds neither a
/// carriage return nor a line feed.
bool page_band_is_valid(const PageBand& band);

/// True when the format is top right, period style, with no undeclared keys;
/// document writers then leave it out.
bool page_number_format_is_default(const PageNumberFormat& format);

}  // namespace brevane::core
