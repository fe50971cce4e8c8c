/*
 * Turns a document into FDX text and a list of what that text leaves out. It works on the document
 * itself or on a copy with scene numbers filled in. The context is filled first with kept import
 * data, signatures and scene lengths; the body is built from it, the text is written around the
 * body, and the list is collected last. The context only points at the working document, which
 * must therefore outlive it.
 */
#include "brevane/fdx/export_driver.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "brevane/core/scene_numbers.hpp"
#include "brevane/fdx/fdx_round_trip.hpp"
#include "brevane/fdx/xml_reader.hpp"
#include "brevane/pagination/page_starts.hpp"
#include "export/export_body.hpp"
#include "export/export_context.hpp"
#include "export/export_report.hpp"
#include "signature/fdx_signature.hpp"

namespace brevane::fdx {
namespace {

constexpr std::string_view declaration =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="no" ?>)";

std::vector<XmlAttribute> default_root_attributes() {
  return {{"DocumentType", "Script"}, {"Template", "No"}, {"Version", "5"}};
}

// Reads root, nodes and signatures of the document's `x_fdx`; anything of
// the wrong shape is passed over.
void read_kept_data(const core::BrevaneDocument& document, FdxExportContext& context) {
  const json::JsonValue* value =
      document.extra_fields ? document.extra_fields->find(round_trip_key) : nullptr;
  const json::JsonObject* kept = value ? value->as_object() : nullptr;
  if (!kept) return;
  if (const json::JsonValue* root = kept->find("root"); root && root->as_array()) {
    std::vector<XmlAttribute> attributes;
    for (const json::JsonValue& member : *root->as_array()) {
      const json::JsonArray* pair = member.as_array();
      // A usable pair starts with two strings; members after those are ignored, and a bad pair is
      // dropped without losing the others.
      if (!pair || pair->size() < 2 || !(*pair)[0].as_string() || !(*pair)[1].as_string()) continue;
      attributes.push_back({*(*pair)[0].as_string(), *(*pair)[1].as_string()});
    }
    // The caller has already set the default attributes, and they stand when no usable pair was
    // found.
    if (!attributes.empty()) context.root_attributes = std::move(attributes);
  }
  if (const json::JsonValue* nodes = kept->find("nodes"); nodes && nodes->as_array()) {
    for (const json::JsonValue& member : *nodes->as_array()) {
      if (!member.as_string()) continue;
      // A section that does not parse is left out, and the rest keep their order.
      if (auto parsed = parse_xml_document(*member.as_string())) {
        context.kept_nodes.push_back(std::move(parsed).value());
      }
    }
  }
  if (const json::JsonValue* signatures = kept->find("signatures");
      signatures && signatures->as_object()) {
    context.kept_signatures = *signatures->as_object();
  }
}

json::JsonObject current_signatures(const core::Project& project) {
  json::JsonObject signatures = settings_signature(project.settings);
  // The settings signatures form the base object, and these four parts join it under the keys that
  // part_changed looks up.
  signatures.insert_or_assign("title_page", title_page_signature(project.title_page));
  signatures.insert_or_assign("beat_board", beat_board_signature(project.beat_board));
  signatures.insert_or_assign("script", script_signature(project.elements));
  signatures.insert_or_assign("story_map", story_map_signature(project));
  return signatures;
}

// Byte length of the UTF-8 sequence a lead byte starts.
std::size_t sequence_length(unsigned char lead) {
  // The tests go from the highest lead byte down, so 0xE2 fails the 0xF0 test and gives 3.
  if (lead < 0x80) return 1;
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  return 2;
}

// Automatic numbering writes the numbers it would print, into a copy; none
// when the document is written as it is.
std::optional<core::BrevaneDocument> numbered_copy(const core::BrevaneDocument& document) {
  if (!document.project.settings.auto_scene_numbers) return std::nullopt;
  std::optional<core::BrevaneDocument> numbered = document;
  std::vector<core::ScreenplayElement>& elements = numbered->project.elements;
  std::vector<std::optional<std::string>> numbers = core::scene_numbers(elements, true);
  for (std::size_t i = 0; i < elements.size(); ++i) {
    // A number already on an element wins; the computed one only fills a gap.
    if (!elements[i].scene_number) elements[i].scene_number = std::move(numbers[i]);
  }
  return numbered;
}

// The kept data, the signatures now and the length of every scene.
void start_context(const core::BrevaneDocument& working, FdxExportContext& context) {
  const core::Project& project = working.project;
  context.document = &working;
  context.root_attributes = default_root_attributes();
  read_kept_data(working, context);
  // This must follow read_kept_data and is stored now because the body later takes the kept nodes
  // over, after which the list no longer tells.
  context.no_kept_nodes = context.kept_nodes.empty();
  context.current_signatures = current_signatures(project);
  for (const pagination::SceneLength& scene :
       pagination::scene_lengths(project.elements, project.settings)) {
    context.scene_properties.insert_or_assign(
        scene.element, std::pair{scene.label, scene_length_text(scene.eighths)});
  }
}

// The whole file: declaration, root and the body's sections, indented.
std::string write_fdx_text(const std::vector<XmlAttribute>& root_attributes,
                           const std::vector<XmlElement>& body) {
  std::string text;
  text += declaration;
  text += '\n';
  // The root is given no children because its sections are written one by one below; the closing
  // bracket of the start tag is added separately.
  write_xml_start_tag(text, XmlElement{"FinalDraft", root_attributes, {}});
  text += ">\n\n";
  for (const XmlElement& section : body) {
    write_xml_indented(text, section, 1);
    text += '\n';
  }
  text += "</FinalDraft>\n";
  // Cleaning the finished text in one pass covers the document's own text and the kept sections
  // alike.
  remove_non_xml_characters(text);
  return text;
}

}  // namespace

// Prints whole pages and the remaining eighths: 16 gives "2", 3 gives "3/8", 11 gives "1 3/8" and
// 0 gives "0".
std::string scene_length_text(std::uint64_t eighths) {
  const std::uint64_t pages = eighths / 8;
  const std::uint64_t rest = eighths % 8;
  if (rest == 0) return std::to_string(pages);
  if (pages == 0) return std::to_string(rest) + "/8";
  return std::to_string(pages) + " " + std::to_string(rest) + "/8";
}

// Drops the control characters and non-characters that XML 1.0 does not allow. The text is
// compacted in place: `out` never passes `in`, so no unread byte is overwritten.
void remove_non_xml_characters(std::string& text) {
  std::size_t out = 0;
  for (std::size_t in = 0; in < text.size();) {
    const auto lead = static_cast<unsigned char>(text[in]);
    // The length is cut to the bytes left, so a sequence broken off at the end is not read past.
    // It also means a length of 3 guarantees the two following bytes tested below.
    const std::size_t length = std::min(sequence_length(lead), text.size() - in);
    const bool control = lead < 0x20 && lead != '\t' && lead != '\n' && lead != '\r';
    // U+FFFE and U+FFFF are EF BF BE and EF BF BF.
    const bool non_character = length == 3 && lead == 0xEF &&
                               static_cast<unsigned char>(text[in + 1]) == 0xBF &&
                               static_cast<unsigned char>(text[in + 2]) >= 0xBE;
    if (!control && !non_character) {
      for (std::size_t k = 0; k < length; ++k) text[out++] = text[in + k];
    }
    in += length;
  }
  text.resize(out);
}

FdxExportOutput export_fdx_document(const core::BrevaneDocument& document) {
  const std::optional<core::BrevaneDocument> numbered = numbered_copy(document);
  // `working` may refer into `numbered`, so the copy has to stay alive until the left-out list is
  // collected.
  const core::BrevaneDocument& working = numbered ? *numbered : document;
  FdxExportContext context;
  start_context(working, context);
  const std::vector<XmlElement> body = write_fdx_body(context);
  FdxExportOutput output{write_fdx_text(context.root_attributes, body), {}};
  collect_left_out(working, context.left_out);
  output.left_out = std::move(context.left_out);
  return output;
}

}  // namespace brevane::fdx
