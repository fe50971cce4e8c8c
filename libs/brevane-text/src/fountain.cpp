/*
 * Turns a document into Fountain markup, with each kind of element written so that a reader can
 * tell it from the others. FountainWriter first indexes notes and outline sections by element id,
 * then makes one pass over the elements and gathers finished lines that are joined at the end. Two
 * pieces of state steer the pass: whether the writer is inside a speech, and which notes are still
 * held back. For each element, the sections come first, then held notes, a page break and the
 * element itself. One writer serves one export, because its lines are not cleared between calls.
 */
#include "brevane/text/fountain.hpp"

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "brevane/core/cues.hpp"
#include "brevane/core/scene_numbers.hpp"
#include "brevane/core/unicode_text.hpp"
#include "brevane/text/title_blocks.hpp"
#include "fountain_text.hpp"

namespace brevane::text {
namespace {

using core::ElementType;
using core::ScreenplayElement;

// An outline item cut down to what the export prints. Title and summary are stored with their
// white space already collapsed, so each fits on the single line it is given.
struct Section {
  std::string title;
  std::uint8_t level = 1;
  std::string summary;
};

// One title-page key: nothing without values, "Key: value" with one, and
// "Key:" over three-space indented lines with more.
void write_title_key(std::vector<std::string>& lines, std::string_view key,
                     const std::vector<std::string>& candidates) {
  // Empty candidates are dropped before the count, so blank lines inside a value never reach the
  // output, where an empty line would end the title page. The count of what remains picks the
  // one-line or the indented form.
  std::vector<std::string> values;
  std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(values),
               [](const std::string& value) { return !value.empty(); });
  if (values.empty()) return;
  if (values.size() == 1) {
    lines.push_back(std::string(key) + ": " + values.front());
    return;
  }
  lines.push_back(std::string(key) + ":");
  for (const std::string& value : values) lines.push_back("   " + value);
}

// Every value goes in line by line (`escaped_lines`): a Fountain reader
// takes a value's further lines only when they are indented under its key.
void write_title_page(std::vector<std::string>& lines, const core::Project& project) {
  // Without this early return the closing empty line would be written even for a script without a
  // title page.
  if (!core::title_page_has_text(project.title_page)) return;
  const core::TitleBlocks blocks = title_blocks(project.title_page, project.settings.page_size);
  std::vector<std::string> title = escaped_lines(blocks.title);
  // Each title line gets its own pair of underscores, since Fountain emphasis does not run across
  // a line break: "The Long\nNight" becomes "_The Long_" and "_Night_". Empty lines are passed
  // over, or they would turn into "__" and no longer be filtered out as empty.
  if (project.title_page.underline_title) {
    for (std::string& line : title) {
      if (!line.empty()) line = "_" + line + "_";
    }
  }
  // The episode joins the title's values only after the underlining, so it stays plain under the
  // same "Title" key.
  for (std::string& line : escaped_lines(blocks.episode)) title.push_back(std::move(line));
  write_title_key(lines, "Title", title);
  write_title_key(lines, "Credit", escaped_lines(blocks.credit));
  std::vector<std::string> authors;
  for (const std::string& author : blocks.authors) {
    for (std::string& line : escaped_lines(author)) authors.push_back(std::move(line));
  }
  // The key follows the number of author entries, not the lines they yield. Entries "Ann" and " "
  // give "Authors: Ann", while one entry spread over two lines still gives "Author:".
  write_title_key(lines, blocks.authors.size() >= 2 ? "Authors" : "Author", authors);
  write_title_key(lines, "Source", escaped_lines(blocks.source));
  write_title_key(lines, "Draft date", escaped_lines(blocks.date));
  write_title_key(lines, "Contact", escaped_lines(blocks.contact));
  // The empty line ends the title page; without it the first element would be read as part of the
  // last key.
  lines.emplace_back();
}

// The types that can continue a speech. They do so only while a cue is open; elsewhere they are
// written as action.
bool is_speech_part(ElementType type) {
  return type == ElementType::dialogue || type == ElementType::parenthetical ||
         type == ElementType::lyrics;
}

bool is_centred(ElementType type) {
  return type == ElementType::new_act || type == ElementType::end_of_act ||
         type == ElementType::centered || type == ElementType::script_title ||
         type == ElementType::end_of_script;
}

// Every first character that a Fountain reader takes as a marker at the
// start of an action line.
bool starts_with_marker(std::string_view text) {
  return !text.empty() && std::string_view("!@~=#.>").find(text.front()) != std::string_view::npos;
}

// The working state of one export.
class FountainWriter {
 public:
  explicit FountainWriter(const core::Project& project) : project_(project) {
    // A note belongs to the element where its anchor ends, and several notes on one element keep
    // their project order. The text is stored ready for use between double brackets, so later
    // steps add only the brackets. Notes of white space alone are dropped here.
    for (const core::TovikNote& note : project.notes) {
      std::string text = collapse_whitespace(note.text);
      if (!text.empty()) notes_[note.anchor.to.element_id].push_back(note_text(text));
    }
    for (const core::OutlineItem& item : project.outline) {
      sections_[item.element_id].push_back(
          {collapse_whitespace(item.title), item.level, collapse_whitespace(item.summary)});
    }
  }

  std::string write() {
    write_title_page(lines_, project_);
    const std::vector<ScreenplayElement>& elements = project_.elements;
    const auto numbers = core::scene_numbers(elements, project_.settings.auto_scene_numbers);
    const auto sides = core::dual_dialogue_sides(elements);
    for (std::size_t i = 0; i < elements.size(); ++i) {
      const ScreenplayElement& element = elements[i];
      // Sections are written before the test for blank elements, so a section tied to a blank
      // element still appears.
      write_sections(element);
      // A cue without a name but with extensions still prints. A skipped element leaves the speech
      // state alone, so a blank line between a cue and its dialogue does not break the speech; its
      // notes and page break are not written.
      if (core::trim_white_space(element.text).empty() && element.character_extensions.empty()) {
        continue;
      }
      const bool continuation = is_speech_part(element.type) && in_speech_;
      // Notes held back from a cue wait until its speech is over, because a line between cue and
      // dialogue would cut the speech in two. Flushing before the page break keeps them on the
      // page they belong to.
      if (!continuation) flush_pending_notes();
      // A new act breaks the page even without its own flag, and an act with the flag still gets
      // one break. Nothing is broken before the first written element, so the script does not open
      // with an empty page.
      if (written_ && (element.starts_new_page || element.type == ElementType::new_act)) {
        separate();
        lines_.emplace_back("===");
      }
      if (continuation) {
        lines_.push_back(speech_line(element) + note_markers(element));
      } else {
        separate();
        // Only an element on the second side directly after one on the first side starts the
        // second speech. The later parts of that speech follow an element of their own side, and
        // the test on i keeps the index in range.
        write_element(
            element, numbers[i],
            sides[i] == core::DualSide::second && i > 0 && sides[i - 1] == core::DualSide::first);
      }
      written_ = true;
    }
    flush_pending_notes();
    std::string out;
    for (const std::string& line : lines_) {
      out += line;
      out += '\n';
    }
    return lines_.empty() ? "\n" : out;
  }

 private:
  const std::vector<std::string>& notes_of(const ScreenplayElement& element) const {
    // A shared empty list lets the function return a reference whether or not the element has
    // notes.
    static const std::vector<std::string> none;
    const auto found = notes_.find(element.id);
    return found == notes_.end() ? none : found->second;
  }

  std::string note_markers(const ScreenplayElement& element) const {
    std::string out;
    for (const std::string& note : notes_of(element)) out += " [[" + note + "]]";
    return out;
  }

  // Used for headings, cues and transitions, whose line must end in its own syntax: a note behind
  // "CUT TO:" would stop the line from ending in "TO:".
  void hold_back_notes(const ScreenplayElement& element) {
    const auto& notes = notes_of(element);
    pending_notes_.insert(pending_notes_.end(), notes.begin(), notes.end());
  }

  // An empty line unless the output ends in one (or is empty).
  void separate() {
    if (!lines_.empty() && !lines_.back().empty()) lines_.emplace_back();
  }

  // Puts all held notes on one line, in a paragraph of its own. The list is cleared afterwards so
  // that no note is written twice, and with nothing held the output is left untouched.
  void flush_pending_notes() {
    if (pending_notes_.empty()) return;
    separate();
    std::string line;
    for (const std::string& note : pending_notes_) {
      if (!line.empty()) line += ' ';
      line += "[[" + note + "]]";
    }
    lines_.push_back(std::move(line));
    pending_notes_.clear();
  }

  void write_sections(const ScreenplayElement& element) {
    const auto found = sections_.find(element.id);
    if (found == sections_.end()) return;
    for (const Section& section : found->second) {
      // Held notes belong to earlier elements and so go in front of the first section; for further
      // sections of the same element there is nothing left to flush.
      flush_pending_notes();
      separate();
      // The level becomes the number of hash signs, at least one: level 2 gives "## Act one", and
      // level 0 is written like level 1.
      lines_.push_back(std::string(std::max<std::size_t>(section.level, 1), '#') + " " +
                       section.title);
      if (!section.summary.empty()) lines_.push_back("= " + section.summary);
      // A section heading ends the speech, so dialogue after it is written as action until the
      // next cue.
      in_speech_ = false;
    }
  }

  // A dialogue, parenthetical or lyric inside the speech of the cue above.
  static std::string speech_line(const ScreenplayElement& element) {
    std::string styled = fountain_styled_text(element);
    if (element.type == ElementType::lyrics) return "~" + styled;
    if (element.type == ElementType::dialogue) return styled;
    // Missing brackets are added one side at a time, so "beat" and "(softly" become "(beat)" and
    // "(softly)" and typed brackets are not doubled. The test sees the styled text, where emphasis
    // markers may stand outside the brackets.
    std::string text(core::trim_white_space(styled));
    if (!text.starts_with('(')) text.insert(0, "(");
    if (!text.ends_with(')')) text += ')';
    return text;
  }

  void write_element(const ScreenplayElement& element, const std::optional<std::string>& number,
                     bool second_of_pair) {
    switch (element.type) {
      case ElementType::scene_heading:
        write_heading(element, number);
        hold_back_notes(element);
        in_speech_ = false;
        return;
      case ElementType::character:
        lines_.push_back(cue_line(element) + (second_of_pair ? " ^" : ""));
        hold_back_notes(element);
        in_speech_ = true;
        return;
      case ElementType::transition: {
        std::string text = collapse_whitespace(element.text);
        // A line in capitals ending in "TO:" is read as a transition by itself. Others need the
        // forcing mark: "FADE OUT." becomes "> FADE OUT.".
        lines_.push_back(looks_like_transition(text) ? text : "> " + text);
        hold_back_notes(element);
        in_speech_ = false;
        return;
      }
      default:
        if (is_centred(element.type)) {
          lines_.push_back("> " + fountain_styled_text(element) + " <" + note_markers(element));
        } else {
          write_action(element);
        }
        // Closes the speech, so dialogue, parentheticals and lyrics that reach this branch without
        // a cue do not open one.
        in_speech_ = false;
        return;
    }
  }

  void write_heading(const ScreenplayElement& element, const std::optional<std::string>& number) {
    std::string text = collapse_whitespace(element.text);
    if (!has_scene_heading_prefix(text)) {
      // Typed leading full stops are replaced by a single one, because Fountain does not take a
      // line starting with two or more as a forced heading: "...kitchen" becomes ".kitchen". With
      // nothing but full stops the search finds no position, and the minimum turns that into the
      // text's end.
      text = "." + text.substr(std::min(text.find_first_not_of('.'), text.size()));
    }
    if (number) {
      // A number made of hash signs alone is empty after cleaning and is left out, rather than
      // written as "##".
      if (const std::string shown = scene_number_text(*number); !shown.empty()) {
        text += " #" + shown + "#";
      }
    }
    lines_.push_back(std::move(text));
    if (element.synopsis) {
      if (std::string synopsis = collapse_whitespace(*element.synopsis); !synopsis.empty()) {
        lines_.emplace_back();
        lines_.push_back("= " + synopsis);
      }
    }
  }

  static std::string cue_line(const ScreenplayElement& element) {
    std::string text = collapse_whitespace(core::character_cue_text(element));
    // The name ends at the first bracket, so the letters of an extension do not count as a name:
    // "(O.S.)" alone is forced with "@".
    const std::string_view name = std::string_view(text).substr(0, text.find('('));
    // The capitals test covers the extensions too, so "BOB (v.o.)" is forced. The letter test must
    // come first: it fails on empty text, which keeps front() from being called on it.
    const bool plain = contains_alphabetic(name) && is_upper_case(text) &&
                       std::string_view(".>!#=@[~").find(text.front()) == std::string_view::npos;
    return plain ? text : "@" + text;
  }

  // Each line of the styled text, forced with "!" where a reader would
  // take it for something else: a heading, a transition, a marked line, or
  // a capitalised line that is not the element's last (a cue, for it would
  // be followed by text).
  void write_action(const ScreenplayElement& element) {
    const std::string styled = fountain_styled_text(element);
    std::string_view rest = styled;
    while (true) {
      const std::size_t feed = rest.find('\n');
      const bool last = feed == std::string_view::npos;
      const std::string_view line = rest.substr(0, feed);
      const std::string_view trimmed = core::trim_white_space(line);
      const bool forced =
          !trimmed.empty() && (has_scene_heading_prefix(trimmed) ||
                               looks_like_transition(trimmed) || starts_with_marker(trimmed) ||
                               (!last && contains_alphabetic(trimmed) && is_upper_case(trimmed)));
      // The mark goes in front of the untrimmed line, so leading spaces survive: "  ~not a lyric"
      // becomes "!  ~not a lyric".
      lines_.push_back((forced ? "!" : "") + std::string(line));
      if (last) break;
      rest.remove_prefix(feed + 1);
    }
    lines_.back() += note_markers(element);
  }

  // Held by reference, so the project must outlive the writer.
  const core::Project& project_;
  std::map<core::Uuid, std::vector<std::string>> notes_;
  std::map<core::Uuid, std::vector<Section>> sections_;
  std::vector<std::string> lines_;
  std::vector<std::string> pending_notes_;
  // True from a cue until a section or an element that is not part of the speech is written.
  bool in_speech_ = false;
  // True once an element has been written; the title page and sections do not set it.
  bool written_ = false;
};

}  // namespace

std::string export_fountain(const core::BrevaneDocument& document) {
  return FountainWriter(document.project).write();
}

}  // namespace brevane::text
