#pragma once
/// The title page as the text exports see it: one set of blocks whether the
/// page was kept as positioned lines or as fields.

#include "brevane/core/element_format.hpp"
#include "brevane/core/title_lines.hpp"

namespace brevane::text {

/// The blocks of `title_page`: `interpret_title_lines` of its lines as
/// written when there are any, else a copy of its title, episode, credit,
/// authors and source with the contact as the left block (`contact`) and
/// the date as the right block (`date`). Never fails.
core::TitleBlocks title_blocks(const core::TitlePage& title_page, core::PageSize page_size);

}  // namespace brevane::text
