/*
 * Checks the limits on watermark, element formats, title page lines, target length, header and
 * footer text, and margins. Each case pairs a small change to a document with the message
 * validation should give, and many sit right on a limit or just past it. Where a document holds
 * two faults, the expected message also fixes which is found first. Messages are put together from
 * a prefix for the place and a shared text for the rule, so one wording serves both element
 * settings and title lines.
 */
#include "brevane/format/settings_validation.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "validation_cases.hpp"

namespace brevane::format {
namespace {

using namespace validation_cases;
using core::ElementType;

// NaN compares false with everything, so a check that only asks whether a value is too small or
// too large would let it through. The cases using it demand a refusal.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

const std::string watermark =
    "watermark must be at most 80 printable characters on one line without surrounding spaces";
const std::string settings_fault = "invalid element settings: ";
// Follows either `settings_fault` or `title_line`, as both kinds of indent obey the same range.
const std::string bad_indent = "indents must be 0 to 8.5 inches from the left edge of the page";
const std::string narrow = "the right indent must be at least an inch right of the left indent";
const std::string title_line = "invalid title page line: ";
const std::string target = "the target script length must be 1 to 1000 pages";
// One message covers all margin faults, so it does not tell which of the four values was wrong.
const std::string margins =
    "margins must be 0.5 to 3 inches, with the header and footer at least 0.25 inches from the "
    "edge and outside the body";

core::ElementFormat& override_of(Document& d, ElementType type) {
  // Refers to the stored entry, so two calls with the same type set fields of one override.
  return settings(d).element_formats[type];
}

core::TitleLine& title_line_of(Document& d, std::string text) {
  core::TitleLine line;
  line.text = std::move(text);
  d.project.title_page.as_written.push_back(std::move(line));
  // Each call appends another line. The reference should be used before the next call, since
  // growing the list may move the lines.
  return d.project.title_page.as_written.back();
}

TEST(SettingsValidation, WatermarkAndElementFormats) {
  run_cases({
      {"watermark of 80", [](Document& d) { settings(d).watermark = std::string(80, 'W'); }, ""},
      {"watermark of 81", [](Document& d) { settings(d).watermark = std::string(81, 'W'); },
       watermark},
      {"watermark of 80 code points in 160 bytes",
       [](Document& d) {
         // The limit counts code points, not bytes: this character takes two bytes in UTF-8, so 80
         // of them make 160 bytes and still pass.
         for (int i = 0; i < 80; ++i) settings(d).watermark += "\u00e9";
       },
       ""},
      {"watermark with a trailing blank", [](Document& d) { settings(d).watermark = "DRAFT "; },
       watermark},
      {"watermark with a tab", [](Document& d) { settings(d).watermark = "A\tB"; }, watermark},
      {"indents an inch apart and more",
       [](Document& d) {
         override_of(d, ElementType::action).left_indent = 1.5;
         override_of(d, ElementType::action).right_indent = 2.5;
       },
       ""},
      {"indents closer than an inch",
       [](Document& d) {
         // 2.4 - 1.5 leaves 0.9 inches, while 1.5 and 2.5 in the case before are exactly one inch
         // apart and pass. With only one indent set there is no such comparison.
         override_of(d, ElementType::action).left_indent = 1.5;
         override_of(d, ElementType::action).right_indent = 2.4;
       },
       settings_fault + narrow},
      {"a lone right indent is not compared",
       [](Document& d) { override_of(d, ElementType::dialogue).right_indent = 0.5; }, ""},
      {"negative zero indent",
       [](Document& d) { override_of(d, ElementType::dialogue).left_indent = -0.0; }, ""},
      {"negative indent",
       [](Document& d) { override_of(d, ElementType::dialogue).left_indent = -0.01; },
       settings_fault + bad_indent},
      {"indent past the page",
       [](Document& d) { override_of(d, ElementType::dialogue).right_indent = 8.51; },
       settings_fault + bad_indent},
      {"NaN indent", [](Document& d) { override_of(d, ElementType::dialogue).left_indent = nan; },
       settings_fault + bad_indent},
      {"space after 9", [](Document& d) { override_of(d, ElementType::shot).space_after = 9; }, ""},
      {"space after 10", [](Document& d) { override_of(d, ElementType::shot).space_after = 10; },
       settings_fault + "spacing must be 0 to 9 lines"},
      {"line spacing 0", [](Document& d) { override_of(d, ElementType::shot).line_spacing = 0; },
       settings_fault + "line spacing must be 1 to 3"},
      {"line spacing 4", [](Document& d) { override_of(d, ElementType::shot).line_spacing = 4; },
       settings_fault + "line spacing must be 1 to 3"},
      {"overrides are visited in element type order",
       [](Document& d) {
         // Both overrides are faulty and the later type is set first, yet the fault of `action` is
         // the one reported: order comes from the type, not from insertion.
         override_of(d, ElementType::end_of_script).line_spacing = 0;
         override_of(d, ElementType::action).space_before = 10;
       },
       settings_fault + "spacing must be 0 to 9 lines"},
  });
}

TEST(SettingsValidation, TitleLines) {
  // Title lines are looser than other text: a tab is allowed, which a watermark refuses, and
  // spacing may reach 60 lines where an element format stops at 9.
  run_cases({
      {"a tab passes", [](Document& d) { title_line_of(d, "A\tB"); }, ""},
      {"a line feed", [](Document& d) { title_line_of(d, "A\nB"); },
       title_line + "each line holds one line of text"},
      {"a carriage return", [](Document& d) { title_line_of(d, "A\rB"); },
       title_line + "each line holds one line of text"},
      {"indent past the page", [](Document& d) { title_line_of(d, "A").left_indent = 9; },
       title_line + bad_indent},
      {"indents too close",
       [](Document& d) {
         // The reference is kept because a second call to `title_line_of` would put the right
         // indent on a new line.
         core::TitleLine& line = title_line_of(d, "A");
         line.left_indent = 3;
         line.right_indent = 3.5;
       },
       title_line + narrow},
      {"space before 60", [](Document& d) { title_line_of(d, "A").space_before = 60; }, ""},
      {"space before 61", [](Document& d) { title_line_of(d, "A").space_before = 61; },
       title_line + "spacing must be 0 to 60 lines"},
      {"a bad style is a text style fault",
       [](Document& d) {
         // `Title` has five characters, so a range from 0 to 6 runs past its end. The message
         // carries the text style prefix, not the title line's.
         title_line_of(d, "Title").styles = {{core::TextStyleKind::bold, 0, 6, std::nullopt}};
       },
       "invalid text style: ranges must cover characters of the element's text"},
  });
}

TEST(SettingsValidation, TargetBandsAndMargins) {
  run_cases({
      {"target 1000", [](Document& d) { settings(d).target_pages = 1000; }, ""},
      {"target 1001", [](Document& d) { settings(d).target_pages = 1001; }, target},
      {"target 0", [](Document& d) { settings(d).target_pages = 0; }, target},
      {"header part of 100", [](Document& d) { settings(d).header.left = std::string(100, 'h'); },
       ""},
      {"header part of 101", [](Document& d) { settings(d).header.center = std::string(101, 'h'); },
       "invalid header or footer: header parts must be one line of at most 100 characters"},
      {"footer part with a carriage return", [](Document& d) { settings(d).footer.right = "a\rb"; },
       "invalid header or footer: footer parts must be one line of at most 100 characters"},
      {"header before footer",
       [](Document& d) {
         // The footer is made faulty first, so the header message shows the order of checking.
         settings(d).footer.right = "a\rb";
         settings(d).header.right = "a\nb";
       },
       "invalid header or footer: header parts must be one line of at most 100 characters"},
      {"margins at their limits",
       [](Document& d) {
         // Touching is allowed: the footer may equal the bottom margin, here 3 and 3.
         settings(d).margins = {.top = 0.5, .bottom = 3, .header = 0.25, .footer = 3};
       },
       ""},
      {"header below the top margin",
       [](Document& d) {
         // Only the relation is wrong here: a header at 1.1 inches lies inside a body that starts
         // at 1.
         settings(d).margins = {.top = 1, .bottom = 1, .header = 1.1, .footer = 0.5};
       },
       margins},
      {"top past 3", [](Document& d) { settings(d).margins.top = 3.01; }, margins},
      {"bottom below 0.5", [](Document& d) { settings(d).margins.bottom = 0.49; }, margins},
      {"footer below 0.25", [](Document& d) { settings(d).margins.footer = 0.2; }, margins},
      {"NaN footer", [](Document& d) { settings(d).margins.footer = nan; }, margins},
  });
}

}  // namespace
}  // namespace brevane::format
