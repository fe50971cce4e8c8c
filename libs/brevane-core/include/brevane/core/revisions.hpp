#pragma once
/// Revision colours and passes: the ten standard colours, the colour orders
/// that name the n-th pass, and the header text printed on revised pages.
///
/// The FDX importer names the passes of an imported document with
/// `revision_set_style`; the PDF renderer prints `revision_header_text` on
/// revised pages; document writers leave out a block for which
/// `revisions_is_default` holds. The user interface holds the same rules.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "brevane/core/settings.hpp"

namespace brevane::core {

/// One of the ten standard revision colours.
struct StandardRevisionColor {
  std::string_view name;
  /// Colour of marks and revised text.
  std::string_view color;
  /// Paper colour.
  std::string_view page_color;
};

/// Number of standard revision colours.
inline constexpr std::size_t standard_revision_color_count = 10;

/// The standard colours by row: White 0, Blue 1, ..., Tan 9.
inline constexpr std::array<StandardRevisionColor, standard_revision_color_count>
    standard_revision_colors = {{
        {"White", "#6b7280", "#ffffff"},
        {"Blue", "#2563c9", "#c6edfe"},
        {"Pink", "#cc3d7a", "#fdccd4"},
        {"Yellow", "#a37f00", "#fdffab"},
        {"Green", "#23874a", "#d1fed0"},
        {"Goldenrod", "#b7791f", "#facd39"},
        {"Buff", "#9a6b3b", "#fced9d"},
        {"Salmon", "#d0573a", "#f8ae8e"},
        {"Cherry", "#b3263e", "#fba4b4"},
        {"Tan", "#8a6a3f", "#fdf1c7"},
    }};

/// The prefix naming a colour's cycle: "" for cycle 0, "2nd " for 1, "3rd "
/// for 2, otherwise cycle + 1 and "th " (so cycle 20 gives "21th ": stored
/// pass names depend on it, so it is kept).
std::string ordinal_prefix(std::uint64_t cycle);

/// The style of standard colour `row` (0 ..= 9) in `cycle`: named ordinal
/// prefix, colour name and " Rev." (row 1, cycle 1: "2nd Blue Rev.").
RevisionColor standard_revision_color(std::size_t row, std::uint64_t cycle);

/// The style of the pass with zero-based `index` (the pass created when
/// `index` passes exist):
/// - a custom order with colours takes colour index mod k, its name after the
///   ordinal prefix of index div k, its own colours;
/// - final_draft takes Blue ... Tan, then White ... Tan again from "2nd";
/// - anything else (wga, or custom without colours) takes Blue ... Cherry
///   in cycles, never White or Tan.
RevisionColor revision_set_style(RevisionPreset preset, std::span<const RevisionColor> custom,
                                 std::uint64_t index);

/// The header text of a page revised in `pass`.
///
/// The date is the pass's `issued` date when it has one (even an empty
/// one), else its `started` date, shown as mm/dd/yyyy. The short style joins
/// the trimmed name and the date with one blank; the long style gives the
/// name without a trailing "Rev." or "Revision", in capitals, with
/// " REVISIONS" and " — " and the date; the custom style fills the header's
/// template ({PASS} the name in capitals, {pass} the name, {date} the date)
/// and trims the result.
std::string revision_header_text(const RevisionSet& pass, const RevisionHeader& header);

/// The margin mark of a pass that names none: "*".
std::string default_revision_mark();

/// True when every field of `revisions` is at its default and it has no
/// undeclared keys; document writers then leave the block out.
bool revisions_is_default(const Revisions& revisions);

}  // namespace brevane::core
