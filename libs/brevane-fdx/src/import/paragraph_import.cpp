/*
 * Turns one FDX paragraph into a screenplay element. The type is settled first, since it decides
 * how capitals are treated; then come text and styles, id, revision marks, cue splitting and scene
 * data, and last the round-trip data with a signature of the finished element. The context carries
 * state from paragraph to paragraph: the script position, the ids in use, the reported custom
 * types and the shared round-trip data. Paragraphs therefore have to be read in script order with
 * the same context.
 */
#include "import/paragraph_import.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "brevane/core/cues.hpp"
#include "brevane/core/unicode_text.hpp"
#include "brevane/fdx/fdx_round_trip.hpp"
#include "fdx_values.hpp"
#include "signature/fdx_signature.hpp"
#include "text_runs.hpp"

namespace brevane::fdx {
namespace {

using core::ElementType;

// The left and right indents a custom type is compared with, by the type it
// is shown as.
std::pair<double, double> default_indents_for(ElementType type, bool a4) {
  // The right edge of the text, one inch in from a page 8.27 or 8.5 inches wide. Transitions are
  // measured back from it: 5.1 to 7.5 on Letter.
  const double r = a4 ? 7.267777777777777 : 7.5;
  switch (type) {
    case ElementType::character:
      return {3.5, 6.3};
    case ElementType::dialogue:
    case ElementType::lyrics:
      return {2.5, 6.0};
    case ElementType::parenthetical:
      return {3.0, 5.4};
    case ElementType::transition:
      return {r - 2.4, r};
    default:
      return {1.5, r};
  }
}

// Types without a case here are reported as General, the script title and end of script among
// them.
std::string_view fdx_type_display_name(ElementType type) {
  switch (type) {
    case ElementType::action:
      return "Action";
    case ElementType::character:
      return "Character";
    case ElementType::dialogue:
      return "Dialogue";
    case ElementType::parenthetical:
      return "Parenthetical";
    case ElementType::transition:
      return "Transition";
    case ElementType::lyrics:
      return "Lyrics";
    default:
      return "General";
  }
}

// The type a custom type name is shown as, noting a differing layout.
ElementType custom_element_type(ParagraphImportContext& context, const std::string& name) {
  // Names without settings become general text and are not reported, as there is no layout to
  // compare.
  const auto entry = context.custom_type_settings.find(name);
  if (entry == context.custom_type_settings.end()) return ElementType::general_text;
  const CustomTypeSettings& custom = entry->second;
  // Centring wins over the base type and skips the indent comparison.
  if (custom.centered) return ElementType::centered;
  const auto base = custom.paginate_as ? element_type_from_fdx(*custom.paginate_as) : std::nullopt;
  ElementType type = ElementType::general_text;
  if (base) {
    // A base outside this list, such as a scene heading, is not taken over and the paragraph stays
    // general text.
    switch (*base) {
      case ElementType::action:
      case ElementType::character:
      case ElementType::dialogue:
      case ElementType::parenthetical:
      case ElementType::transition:
      case ElementType::general_text:
      case ElementType::lyrics:
      case ElementType::script_title:
      case ElementType::end_of_script:
        type = *base;
        break;
      default:
        break;
    }
  }
  const auto [left, right] = default_indents_for(type, context.page_is_a4);
  // Indents the type does not give cannot differ. For general text, a left indent of 1.54 passes
  // against 1.5, while 1.6 is reported.
  const bool differs = (custom.left_indent && std::fabs(*custom.left_indent - left) > 0.05) ||
                       (custom.right_indent && std::fabs(*custom.right_indent - right) > 0.05);
  const bool reported =
      std::any_of(context.custom_type_reports.begin(), context.custom_type_reports.end(),
                  [&](const auto& report) { return report.first == name; });
  // Many paragraphs can share a custom type, so its name is reported once.
  if (differs && !reported) {
    context.custom_type_reports.emplace_back(name, std::string(fdx_type_display_name(type)));
  }
  return type;
}

// Tells whether capitals asked for by a style are written into the text itself. For the types
// listed, the letters stay as typed. The answer has to be the same for text and revision marks, or
// their offsets would not match.
bool takes_all_caps(ElementType type) {
  switch (type) {
    case ElementType::scene_heading:
    case ElementType::character:
    case ElementType::transition:
    case ElementType::shot:
    case ElementType::new_act:
    case ElementType::end_of_act:
      return false;
    default:
      return true;
  }
}

void apply_custom_styles(const CustomTypeSettings& custom, ElementType type,
                         core::ScreenplayElement& element) {
  std::vector<std::string_view> tokens(custom.style_tokens.begin(), custom.style_tokens.end());
  if (has_token(tokens, "AllCaps") && takes_all_caps(type)) {
    std::string upper = core::upper_case(element.text);
    // Styles count code points. Should capitals change the count, as turning ß into SS does, the
    // old offsets would point at the wrong letters, so they are dropped.
    if (core::code_point_count(upper) != core::code_point_count(element.text)) {
      element.styles.clear();
    }
    element.text = std::move(upper);
  }
  // Measured after the capitals, so the styles below cover the text as it now stands. An empty
  // text gets none, which avoids styles of no length.
  const std::uint64_t length = core::code_point_count(element.text);
  if (length > 0) {
    using Kind = core::TextStyleKind;
    for (const auto& [token, kind] : {std::pair<std::string_view, Kind>{"Bold", Kind::bold},
                                      {"Italic", Kind::italic},
                                      {"Underline", Kind::underline}}) {
      if (has_token(tokens, token)) element.styles.push_back({kind, 0, length, std::nullopt});
    }
  }
  // The styles added above span the whole text and may overlap those of the runs, so the list is
  // merged last.
  element.styles = merge_text_styles(std::move(element.styles));
}

// Adds up run lengths to place the marks. Runs "AB" and "CD" of set 1, "E" without a set and "F"
// of set 1 give marks 0 to 4 and 5 to 6.
std::vector<core::RevisionMark> revision_marks(const XmlElement& paragraph, bool all_caps,
                                               std::uint64_t text_length) {
  std::vector<core::RevisionMark> marks;
  const bool revised =
      std::any_of(paragraph.children.begin(), paragraph.children.end(), [](const XmlNode& node) {
        return node.is_element() && node.element->name == "Text" &&
               xml_attribute(*node.element, "RevisionID");
      });
  if (!revised) return marks;
  std::uint64_t offset = 0;
  for (const XmlNode& node : paragraph.children) {
    if (!node.is_element() || node.element->name != "Text") continue;
    // Uses the same `all_caps` as the element's text, so the lengths agree. Runs without a
    // revision also move the offset on.
    const std::uint64_t n = core::code_point_count(run_text(*node.element, all_caps));
    const std::uint64_t start = offset;
    offset += n;
    const auto id = xml_attribute(*node.element, "RevisionID");
    const auto set = id ? read_fdx_whole(*id) : std::nullopt;
    // Set 0, an unreadable id and an empty run give no mark. An empty run does not move the offset
    // either, so marks on both sides of it can still join.
    if (!set || *set == 0 || n == 0) continue;
    if (!marks.empty() && marks.back().set == *set && marks.back().to == start) {
      marks.back().to = offset;
    } else {
      marks.push_back({*set, start, offset});
    }
  }
  // A mark past the end shows that the runs and the final text no longer line up, so the others
  // are not relied on either.
  if (std::any_of(marks.begin(), marks.end(),
                  [&](const core::RevisionMark& mark) { return mark.to > text_length; })) {
    marks.clear();
  }
  return marks;
}

void read_scene_data(const XmlElement& paragraph, core::ScreenplayElement& element) {
  if (const auto number = xml_attribute(paragraph, "Number")) {
    const std::string_view trimmed = core::trim_white_space(*number);
    const std::size_t length = core::code_point_count(trimmed);
    // Looks at code points rather than bytes, and `next_code_point` moves `pos` on. A number with
    // a control character or of more than 16 code points is not used, and `scene_number` stays as
    // it was.
    bool printable = true;
    for (std::size_t pos = 0; pos < trimmed.size();) {
      if (core::is_control_character(core::next_code_point(trimmed, pos))) printable = false;
    }
    if (length >= 1 && length <= 16 && printable) element.scene_number = std::string(trimmed);
  }
  const XmlElement* properties = xml_child(paragraph, "SceneProperties");
  if (!properties) return;
  if (const auto colour = xml_attribute(*properties, "Color")) {
    element.scene_color = colour_from_fdx(*colour);
  }
  if (const XmlElement* summary = xml_child(*properties, "Summary")) {
    std::string synopsis = paragraphs_text(summary->children);
    // A blank summary counts as none; any other keeps its outer white space.
    if (!core::trim_white_space(synopsis).empty()) element.synopsis = std::move(synopsis);
  }
}

// The element's `x_fdx` holding `round_trip`, shared with the earlier
// paragraph of the import that kept exactly the same. The table is keyed by
// a hash of the kept data, so that it does not hold a second copy of
// everything kept; a paragraph whose hash is taken by different data keeps
// its own copy.
core::ExtraFields shared_round_trip(ParagraphImportContext& context, json::JsonObject round_trip) {
  // The zero byte parts the members. A value that is not text adds just its kind, so different
  // data can share a hash, and a match has to be confirmed by comparing the objects.
  std::string data;
  for (const json::JsonMember& member : round_trip) {
    data += member.key;
    data += static_cast<char>(member.value.kind());
    if (const auto* text = member.value.as_string()) data += *text;
    data += '\0';
  }
  // Looking up a new key creates an empty entry, which is how the first paragraph with this data
  // is recognised; the reference then fills it.
  core::ExtraFields& shared = context.shared_round_trips[std::hash<std::string>{}(data)];
  if (shared) {
    const json::JsonValue* kept = shared->find(round_trip_key);
    if (kept && kept->as_object() && *kept->as_object() == round_trip) return shared;
    // The caller reserves room for four members. What is kept stays for the life of the document's
    // elements, so spare room is given back.
    round_trip.members.shrink_to_fit();
    return with_round_trip(nullptr, std::move(round_trip));
  }
  round_trip.members.shrink_to_fit();
  shared = with_round_trip(nullptr, std::move(round_trip));
  return shared;
}

}  // namespace

// Code points from U+10000 take a surrogate pair: a letter followed by such a character counts 3.
std::uint64_t utf16_length(std::string_view text) {
  std::uint64_t units = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    units += core::next_code_point(text, pos) >= 0x10000 ? 2 : 1;
  }
  return units;
}

core::ScreenplayElement read_paragraph_element(ParagraphImportContext& context,
                                               const XmlElement& paragraph) {
  const auto type_attribute = xml_attribute(paragraph, "Type");
  const std::string type_name(type_attribute.value_or("General"));
  // Alignment changes the type of action and general text only; centred dialogue stays dialogue.
  const bool centred = xml_attribute(paragraph, "Alignment") == "Center";

  ElementType type = ElementType::general_text;
  if (const auto known = element_type_from_fdx(type_name)) {
    type = *known;
    if ((type == ElementType::action || type == ElementType::general_text) && centred) {
      type = ElementType::centered;
    }
  } else {
    type = custom_element_type(context, type_name);
  }

  TextRuns raw = read_raw_text(paragraph.children);
  const std::uint64_t start = context.script_position;
  // One more unit stands for the paragraph break: a two-letter paragraph at 10 puts the next one
  // at 13. The length has to be taken before the text is moved into the index below.
  context.script_position += utf16_length(raw.text) + 1;
  if (raw.has_automatic_text) context.has_automatic_text = true;
  if (context.index_script_text) context.script_text_index.emplace_back(std::move(raw.text), start);

  core::ScreenplayElement element;
  element.type = type;
  const bool all_caps = takes_all_caps(type);
  TextRuns runs = read_text_runs(paragraph.children, all_caps);
  element.text = std::move(runs.text);
  element.styles = std::move(runs.styles);
  // Looked up by name for known types too, so settings under such a name also apply.
  const auto custom = context.custom_type_settings.find(type_name);
  if (custom != context.custom_type_settings.end()) {
    apply_custom_styles(custom->second, type, element);
  }

  // Only the file's own ids are remembered: a random one never meets
  // another, and a script without ids then keeps no table of them.
  element.id = core::new_uuid_v4();
  if (const auto id = xml_attribute(paragraph, "id")) {
    if (auto parsed = core::parse_uuid(*id);
        parsed && context.used_element_ids.insert(*parsed).second) {
      element.id = *parsed;
    }
  }

  // Has to come before the cue is split, because the offsets count the text as read, extensions
  // included.
  element.revisions = revision_marks(paragraph, all_caps, core::code_point_count(element.text));

  if (type == ElementType::character) {
    const std::string as_read = element.text;
    core::SplitCue cue = core::split_cue_extensions(as_read);
    element.text = std::move(cue.name);
    element.character_extensions = std::move(cue.extensions);
    // Styles and revisions refer to the whole cue. They stay valid only if name and extensions
    // join back to exactly the same text; a change of spacing alone would shift them.
    if (core::character_cue_text(element) != as_read) {
      element.styles.clear();
      element.revisions.clear();
    }
  }

  element.starts_new_page = fdx_flag_on(xml_attribute(paragraph, "StartsNewPage"));
  if (type == ElementType::scene_heading) read_scene_data(paragraph, element);

  json::JsonObject round_trip;
  round_trip.members.reserve(4);
  keep_element_paragraph(round_trip, paragraph, element, type_name);
  // Set after `keep_element_paragraph`, so these three members replace any it may have stored
  // under the same keys.
  round_trip.insert_or_assign("type", type_name);
  round_trip.insert_or_assign("as", std::string(core::element_type_name(type)));
  // Taken once the fields above are final; a later change to them would no longer match the stored
  // signature.
  round_trip.insert_or_assign("signature", element_signature(element));
  element.extra_fields = shared_round_trip(context, std::move(round_trip));
  return element;
}

}  // namespace brevane::fdx
