/*
 * Stores what is needed to write FDX back unchanged in the JSON under `round_trip_key`, and reads
 * it again. An element's paragraph is kept either as XML text or, when it can be rebuilt from the
 * element, as a mere `plain` flag; `kept_element_paragraph` turns both back into a tree.
 * `document_round_trip` does the same job for the root's attributes, its child elements and the
 * signatures of the document's parts. Extra fields are shared and immutable, so each change copies
 * the object and puts a new one in its place.
 */
#include "brevane/fdx/fdx_round_trip.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include "brevane/core/cues.hpp"
#include "brevane/fdx/xml_reader.hpp"
#include "signature/fdx_signature.hpp"

namespace brevane::fdx {

// Gives none when a step on the way is missing or has another type. The view points into the JSON
// held by `fields`, so it must not be used after that object is released.
std::optional<std::string_view> preserved_fdx_text(const core::ExtraFields& fields,
                                                   std::string_view key) {
  if (!fields) return std::nullopt;
  const json::JsonValue* round_trip = fields->find(round_trip_key);
  const json::JsonObject* object = round_trip ? round_trip->as_object() : nullptr;
  const json::JsonValue* value = object ? object->find(key) : nullptr;
  const auto* text = value ? value->as_string() : nullptr;
  if (!text) return std::nullopt;
  return std::string_view(*text);
}

core::ExtraFields with_round_trip(const core::ExtraFields& fields, json::JsonObject round_trip) {
  // Works on a copy, so other holders of the same fields do not see the change; the other keys are
  // carried over.
  json::JsonObject updated = fields ? *fields : json::JsonObject{};
  updated.insert_or_assign(std::string(round_trip_key), json::JsonValue(std::move(round_trip)));
  return std::make_shared<const json::JsonObject>(std::move(updated));
}

namespace {

// The plain paragraph: the type and one unstyled run of the printed text.
XmlElement plain_paragraph(std::string_view type_name, const core::ScreenplayElement& element) {
  XmlElement paragraph{"Paragraph", {{"Type", std::string(type_name)}}, {}};
  XmlElement run{"Text", {}, {}};
  if (element.type == core::ElementType::character) {
    set_xml_text(run, core::character_cue_text(element));
  } else if (!element.text.empty()) {
    set_xml_text(run, element.text);
  }
  paragraph.children.push_back(XmlNode{std::make_unique<XmlElement>(std::move(run)), {}});
  return paragraph;
}

// True when the compact text of `paragraph` is that of the plain paragraph,
// checked on the tree rather than by writing both: the compact writer drops
// text between child elements, writes a run's text children one after the
// other and an element without children as "/>".
bool is_plain_paragraph(const XmlElement& paragraph, std::string_view type_name,
                        const core::ScreenplayElement& element) {
  if (paragraph.attributes.size() != 1 || paragraph.attributes[0].name != "Type" ||
      paragraph.attributes[0].value != type_name) {
    return false;
  }
  const XmlElement* run = nullptr;
  for (const XmlNode& child : paragraph.children) {
    // Text between the child elements is skipped because the compact writer drops it as well.
    if (!child.is_element()) continue;
    if (run) return false;
    run = child.element.get();
  }
  if (!run || run->name != "Text" || !run->attributes.empty()) return false;
  // `printed` is only a view, so the cue needs a named string that lives until the function
  // returns.
  const std::string cue = element.type == core::ElementType::character
                              ? core::character_cue_text(element)
                              : std::string();
  std::string_view printed = element.type == core::ElementType::character
                                 ? std::string_view(cue)
                                 : std::string_view(element.text);
  // Even one empty text child fails here, since an element with children is not written as "/>".
  if (printed.empty()) return run->children.empty();
  for (const XmlNode& child : run->children) {
    // Each child must continue where the last one stopped: "INT. HOUSE" may be split into "INT. "
    // and "HOUSE". Text left over at the end means the paragraph is not plain.
    if (child.is_element() || !printed.starts_with(child.text)) return false;
    printed.remove_prefix(child.text.size());
  }
  return printed.empty();
}

// The `x_fdx` object of an element, when it has one.
const json::JsonObject* element_round_trip(const core::ScreenplayElement& element) {
  const json::JsonValue* round_trip =
      element.extra_fields ? element.extra_fields->find(round_trip_key) : nullptr;
  return round_trip ? round_trip->as_object() : nullptr;
}

// True when the element keeps its paragraph in the plain form: `plain` true,
// a `type` and no `xml`.
bool keeps_plain_paragraph(const core::ScreenplayElement& element) {
  const json::JsonObject* object = element_round_trip(element);
  const json::JsonValue* plain = object ? object->find("plain") : nullptr;
  // Stored XML takes precedence over the flag, and without a `type` the paragraph could not be
  // rebuilt.
  return plain && plain->as_bool() && *plain->as_bool() &&
         !preserved_fdx_text(element.extra_fields, "xml") &&
         preserved_fdx_text(element.extra_fields, "type");
}

bool any_keeps_plain_paragraph(const std::vector<core::ScreenplayElement>& elements) {
  return std::any_of(elements.begin(), elements.end(), [](const core::ScreenplayElement& element) {
    return keeps_plain_paragraph(element) ||
           (element.omitted_scene && any_keeps_plain_paragraph(element.omitted_scene->elements));
  });
}

}  // namespace

std::optional<XmlElement> kept_element_paragraph(const core::ScreenplayElement& element) {
  if (const auto xml = preserved_fdx_text(element.extra_fields, "xml")) {
    auto parsed = parse_xml_document(*xml);
    // XML that does not parse gives none; the plain form is not tried in its place.
    if (!parsed) return std::nullopt;
    return std::move(parsed).value();
  }
  if (!keeps_plain_paragraph(element)) return std::nullopt;
  return plain_paragraph(*preserved_fdx_text(element.extra_fields, "type"), element);
}

// Replaces each `plain` flag with the XML it stands for, omitted scenes included, and returns
// whether anything changed. The XML is built from the element's present text, so this has to run
// before an edit that should not show in the kept paragraph.
bool write_out_plain_kept_paragraphs(std::vector<core::ScreenplayElement>& elements) {
  bool changed = false;
  for (core::ScreenplayElement& element : elements) {
    if (element.omitted_scene && write_out_plain_kept_paragraphs(element.omitted_scene->elements)) {
      changed = true;
    }
    if (!keeps_plain_paragraph(element)) continue;
    const XmlElement paragraph =
        plain_paragraph(*preserved_fdx_text(element.extra_fields, "type"), element);
    // `keeps_plain_paragraph` has already shown that this object exists and holds a "plain"
    // member, so the dereference and the erase below rely on that check.
    json::JsonObject round_trip = *element_round_trip(element);
    const json::JsonMember* plain =
        std::find_if(round_trip.members.begin(), round_trip.members.end(),
                     [](const json::JsonMember& member) { return member.key == "plain"; });
    round_trip.members.erase(plain);
    round_trip.insert_or_assign("xml", xml_compact_text(paragraph));
    element.extra_fields = with_round_trip(element.extra_fields, std::move(round_trip));
    changed = true;
  }
  return changed;
}

std::optional<core::BrevaneDocument> with_plain_kept_paragraphs_written_out(
    const core::BrevaneDocument& document) {
  // Looking first avoids copying the whole document when there is nothing to write out; none tells
  // the caller that its own document will do.
  if (!any_keeps_plain_paragraph(document.project.elements)) return std::nullopt;
  core::BrevaneDocument whole = document;
  write_out_plain_kept_paragraphs(whole.project.elements);
  return whole;
}

// The flag saves storing text the element already holds. This does not store the `type`: the
// caller has to put it into the same object, or the flag is ignored on reading.
void keep_element_paragraph(json::JsonObject& round_trip, const XmlElement& paragraph,
                            const core::ScreenplayElement& element, std::string_view type_name) {
  if (is_plain_paragraph(paragraph, type_name, element)) {
    round_trip.insert_or_assign("plain", true);
  } else {
    round_trip.insert_or_assign("xml", xml_compact_text(paragraph));
  }
}

// Does nothing for an element without a round-trip object, so an element that did not come with
// one is not given one here.
void set_element_round_trip_text(core::ScreenplayElement& element, std::string_view key,
                                 std::string value) {
  if (!element.extra_fields) return;
  const json::JsonValue* round_trip = element.extra_fields->find(round_trip_key);
  if (!round_trip || !round_trip->as_object()) return;
  json::JsonObject object = *round_trip->as_object();
  object.insert_or_assign(std::string(key), json::JsonValue(std::move(value)));
  element.extra_fields = with_round_trip(element.extra_fields, std::move(object));
}

void sign_element_round_trip(core::ScreenplayElement& element) {
  FdxSignature signature = element_signature(element);
  // Signing again after a step that changed nothing leaves the kept keys
  // as they are, shared and uncopied.
  if (preserved_fdx_text(element.extra_fields, "signature") == signature) return;
  set_element_round_trip_text(element, "signature", std::move(signature));
}

// Returns one child element per call and leaves `index` just behind it, so the caller can spread
// the work over several calls. Start at 0 and pass the same variable each time; none means the
// children are used up.
std::optional<json::JsonValue> next_kept_node_text(const XmlElement& root, std::size_t& index) {
  for (; index < root.children.size(); ++index) {
    const XmlNode& child = root.children[index];
    if (!child.is_element()) continue;
    ++index;
    if (child.element->name == "Content") {
      // A `Content` is kept as its name and attributes alone, so its paragraphs are not stored a
      // second time here.
      const XmlElement bare{child.element->name, child.element->attributes, {}};
      return json::JsonValue(xml_compact_text(bare));
    }
    return json::JsonValue(xml_compact_text(*child.element));
  }
  return std::nullopt;
}

json::JsonObject document_round_trip(const XmlElement& root, const core::Project& project,
                                     std::span<const std::string> unplaced_notes,
                                     std::span<const std::string_view> element_signatures) {
  // Pairs in an array, not an object, keep the attributes in the order they were written.
  json::JsonArray attributes;
  for (const XmlAttribute& attribute : root.attributes) {
    attributes.push_back(
        json::JsonArray{json::JsonValue(attribute.name), json::JsonValue(attribute.value)});
  }
  json::JsonArray nodes;
  std::size_t index = 0;
  while (auto node = next_kept_node_text(root, index)) nodes.push_back(std::move(*node));

  json::JsonObject signatures = settings_signature(project.settings);
  signatures.insert_or_assign("title_page", title_page_signature(project.title_page));
  signatures.insert_or_assign("beat_board", beat_board_signature(project.beat_board));
  // Signatures passed in save computing them again, but are used only when there is one per
  // top-level element. Just the number is checked, so they must be in element order and up to
  // date.
  signatures.insert_or_assign("script", element_signatures.size() == project.elements.size()
                                            ? script_signature(project.elements, element_signatures)
                                            : script_signature(project.elements));
  signatures.insert_or_assign("story_map", story_map_signature(project));

  json::JsonObject round_trip;
  round_trip.insert_or_assign("root", std::move(attributes));
  round_trip.insert_or_assign("nodes", std::move(nodes));
  round_trip.insert_or_assign("signatures", std::move(signatures));
  // With no unplaced notes the key is left out, so a reader must treat a missing list as an empty
  // one.
  if (!unplaced_notes.empty()) {
    json::JsonArray notes;
    for (const std::string& note : unplaced_notes) notes.emplace_back(note);
    round_trip.insert_or_assign("unplaced_notes", std::move(notes));
  }
  return round_trip;
}

}  // namespace brevane::fdx
