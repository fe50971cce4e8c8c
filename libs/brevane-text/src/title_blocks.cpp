/*
 * Gives the exports one shape of title page; positioned lines win over the fields, which are then
 * not looked at, even where they hold text.
 */
#include "brevane/text/title_blocks.hpp"

namespace brevane::text {

core::TitleBlocks title_blocks(const core::TitlePage& title_page, core::PageSize page_size) {
  if (!title_page.as_written.empty()) {
    return core::interpret_title_lines(title_page.as_written, page_size);
  }
  return core::TitleBlocks{
      .title = title_page.title,
      .episode = title_page.episode,
      .credit = title_page.credit,
      .authors = title_page.authors,
      .source = title_page.source,
      .contact = title_page.contact,
      .date = title_page.date,
  };
}

}  // namespace brevane::text
