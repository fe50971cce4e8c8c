/*
 * Builds the revision record from the marks on the elements and the Revisions section. The set
 * numbers used by marks are collected first, and they decide which Revision children become
 * passes. Numbers still without a pass are then filled in, and the current pass is chosen from the
 * finished list. The elements must already carry their marks.
 */
#include "import/import_revisions.hpp"

#include <algorithm>
#include <string>

#include "brevane/core/revisions.hpp"
#include "brevane/core/unicode_text.hpp"
#include "fdx_values.hpp"
#include "text_runs.hpp"

namespace brevane::fdx {
namespace {

constexpr std::string_view unknown_pass_colour = "#6b7280";
// How many Final Draft styles pass_colour compares by name before it gives up.
constexpr std::uint64_t named_pass_styles = 60;

core::RevisionColor final_draft_style(std::uint64_t index) {
  return core::revision_set_style(core::RevisionPreset::final_draft, {}, index);
}

// The name alone decides the colour: style names 0 to 59 are compared exactly, and a name that
// matches none gets the grey above.
std::string pass_colour(std::string_view name) {
  for (std::uint64_t n = 0; n < named_pass_styles; ++n) {
    core::RevisionColor style = final_draft_style(n);
    if (style.name == name) return std::move(style.color);
  }
  return std::string(unknown_pass_colour);
}

std::string pass_mark(std::optional<std::string_view> value) {
  if (value && !value->empty()) {
    std::size_t pos = 0;
    const char32_t c = core::next_code_point(*value, pos);
    // The mark must be a single code point, so decoding one has to reach the end of the value: "#"
    // is kept, while "##" becomes "*".
    if (pos == value->size() && !core::is_white_space(c) && !core::is_control_character(c)) {
      return std::string(*value);
    }
  }
  return "*";
}

// A pass for a marked number no Revision describes.
core::RevisionSet gap_pass(std::uint32_t id) {
  // Pass ids count from 1 and styles from 0, so id 3 takes style 2. Id 0 shares style 0, as
  // subtracting 1 would wrap around.
  core::RevisionColor style = final_draft_style(id == 0 ? 0 : id - 1);
  core::RevisionSet pass;
  pass.id = id;
  pass.name = std::move(style.name);
  pass.color = std::move(style.color);
  pass.page_color = std::move(style.page_color);
  return pass;
}

std::set<std::uint32_t> marked_sets(std::span<const core::ScreenplayElement> elements) {
  std::set<std::uint32_t> marked;
  for (const core::ScreenplayElement& element : elements) {
    for (const core::RevisionMark& mark : element.revisions) marked.insert(mark.set);
  }
  return marked;
}

// Passes in ascending id, the first of equal ids kept (ids must be unique),
// with a pass for every marked number that has none.
void complete_passes(std::vector<core::RevisionSet>& sets, const std::set<std::uint32_t>& marked) {
  std::stable_sort(
      sets.begin(), sets.end(),
      [](const core::RevisionSet& a, const core::RevisionSet& b) { return a.id < b.id; });
  sets.erase(std::unique(sets.begin(), sets.end(),
                         [](const core::RevisionSet& a, const core::RevisionSet& b) {
                           return a.id == b.id;
                         }),
             sets.end());
  for (std::uint32_t id : marked) {
    // The lower bound is both the test and the insertion point, so the list stays sorted: ids 1
    // and 4 with marks 2 and 4 become 1, 2, 4.
    const auto at = std::lower_bound(
        sets.begin(), sets.end(), id,
        [](const core::RevisionSet& set, std::uint32_t wanted) { return set.id < wanted; });
    if (at == sets.end() || at->id != id) sets.insert(at, gap_pass(id));
  }
}

}  // namespace

// The caller starts `cursor` at 0 and passes it back unchanged; each call resumes after the child
// that gave the last pass.
std::optional<core::RevisionSet> next_revision_set(const XmlElement& revisions, std::size_t& cursor,
                                                   const std::set<std::uint32_t>& marked,
                                                   bool revision_mode,
                                                   std::optional<std::uint32_t> active_set) {
  for (; cursor < revisions.children.size(); ++cursor) {
    const XmlNode& node = revisions.children[cursor];
    if (!node.is_element() || node.element->name != "Revision" ||
        node.element->attributes.empty()) {
      continue;
    }
    const XmlElement& element = *node.element;
    const auto id_text = xml_attribute(element, "ID");
    const auto id = id_text ? read_fdx_whole(*id_text) : std::nullopt;
    if (!id) continue;
    // Comparing with an empty active_set is false, so a missing ActiveSet makes no pass active.
    const bool active = revision_mode && active_set == *id;
    if (!marked.contains(*id) && !active) continue;
    // Returning skips the loop's own increment; without this step the next call would give the
    // same child again.
    ++cursor;

    core::RevisionSet pass;
    pass.id = *id;
    RevisionName name = split_revision_name(xml_attribute(element, "Name").value_or(""));
    // A pass name is one line: control characters cannot stay in it.
    pass.name = std::string(core::trim_white_space(without_control_characters(name.name)));
    // The fallback is set before the colour is looked up, since that lookup uses the final name.
    if (pass.name.empty()) pass.name = "Revision " + std::to_string(*id);
    pass.color = pass_colour(pass.name);
    pass.mark = pass_mark(xml_attribute(element, "Mark"));
    if (const auto page = xml_attribute(element, "PageColor"))
      pass.page_color = colour_from_fdx(*page);
    // The date split from the name is the start of the active pass, but the issue date of any
    // other.
    if (name.date) (active ? pass.started : pass.issued) = std::move(name.date);
    return pass;
  }
  return std::nullopt;
}

core::Revisions import_revision_settings(const XmlElement& root,
                                         std::span<const core::ScreenplayElement> elements) {
  core::Revisions record;
  const std::set<std::uint32_t> marked = marked_sets(elements);
  const XmlElement* revisions = xml_child(root, "Revisions");
  // Without the section, passes are still made for the marks and the other settings keep their
  // defaults.
  if (!revisions) {
    complete_passes(record.sets, marked);
    return record;
  }
  const bool revision_mode = fdx_flag_on(xml_attribute(*revisions, "RevisionMode"));
  const auto active_text = xml_attribute(*revisions, "ActiveSet");
  const std::optional<std::uint32_t> active_set =
      active_text ? read_fdx_whole(*active_text) : std::nullopt;

  std::size_t cursor = 0;
  while (auto pass = next_revision_set(*revisions, cursor, marked, revision_mode, active_set)) {
    record.sets.push_back(std::move(*pass));
  }
  // Must come before the check of the active number: if ActiveSet is 3 and text is marked 3 but no
  // Revision has that ID, the pass added here makes 3 known.
  complete_passes(record.sets, marked);

  const bool active_known = active_set && std::any_of(record.sets.begin(), record.sets.end(),
                                                      [&](const core::RevisionSet& set) {
                                                        return set.id == *active_set;
                                                      });
  // The current pass is kept even with revision mode off, whereas the mode needs a current pass to
  // be on.
  if (active_known) record.current = active_set;
  record.mode = revision_mode && record.current.has_value();
  record.preset = core::RevisionPreset::final_draft;
  // Any value but "Active", or none, shows all passes.
  record.shown = xml_attribute(*revisions, "RevisionsShown") == "Active"
                     ? core::RevisionsShown::active
                     : core::RevisionsShown::all;
  record.print_page_color = fdx_flag_on(xml_attribute(*revisions, "ShowPageColor"));
  return record;
}

}  // namespace brevane::fdx
