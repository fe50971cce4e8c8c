#pragma once
/// The title page, and title-page lines read back into fields.
///
/// A title page is stored as fields or, when it came from a file that places
/// its lines freely, as those lines (`as_written`). The FDX importer fills
/// the fields of such a page with `interpret_title_lines`; the exporters
/// write a title page only when `title_page_has_text` holds. The user
/// interface's title-page builder reads lines back by the same rule.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "brevane/core/element.hpp"
#include "brevane/core/element_format.hpp"

namespace brevane::core {

/// A title-page line kept as written; indents in inches from the left edge
/// of the page.
struct TitleLine {
  std::string text;
  std::vector<TextStyle> styles;
  Alignment alignment = Alignment::left;
  std::optional<double> left_indent;
  std::optional<double> right_indent;
  /// Blank lines before the line.
  std::uint32_t space_before = 0;
  /// Undeclared JSON keys, written back after the declared ones. `==`
  /// compares this pointer, not the keys behind it.
  ExtraFields extra_fields;

  friend bool operator==(const TitleLine&, const TitleLine&) = default;
};

/// The project's `title_page`.
struct TitlePage {
  std::string title;
  std::string episode;
  bool underline_title = false;
  std::string credit;
  std::vector<std::string> authors;
  std::string source;
  std::string contact;
  std::string date;
  /// The lines as written; when not empty they are the title page.
  std::vector<TitleLine> as_written;
  /// Undeclared JSON keys (the builder's "tovikcover" among them), written
  /// back after the declared ones. `==` compares this pointer, not the keys.
  ExtraFields extra_fields;

  friend bool operator==(const TitlePage&, const TitlePage&) = default;
};

/// Title-page fields read back from lines; multi-line values are joined with
/// line feeds.
struct TitleBlocks {
  std::string title;
  std::string episode;
  std::string credit;
  std::vector<std::string> authors;
  std::string source;
  /// The left column (contact details).
  std::string contact;
  /// The right column (draft date and the like).
  std::string date;

  friend bool operator==(const TitleBlocks&, const TitleBlocks&) = default;
};

/// The fields a page of positioned lines stands for.
///
/// Runs of centred lines form blocks (a blank line or space before a line
/// starts a new one); the other lines go to the right column when
/// right-aligned or indented at least to the middle of the page, else to the
/// left one. The first block is the title unless it is an author credit; a
/// quoted block before any credit is the episode; a credit (Written by, ...)
/// takes the lines below it, or the next block, as the authors; everything
/// else is the source. Never fails.
TitleBlocks interpret_title_lines(std::span<const TitleLine> lines, PageSize page_size);

/// The words of `text`: lower-cased by full Unicode mapping, then split into
/// maximal runs of letters and digits ("Written by:" gives written, by).
std::vector<std::string> lowercase_words(std::string_view text);

/// True when the page has something to print: with lines as written, when
/// one of them is not blank (the fields are then not looked at); otherwise
/// when the title, episode, source, contact, date or an author is not blank.
/// The credit and `underline_title` do not count.
bool title_page_has_text(const TitlePage& title_page);

}  // namespace brevane::core
