/*
 * Reads a whole FDX file into a new document, together with a report on the import. The bytes are
 * decoded and parsed with the script body left as text, then the page settings are read, then the
 * body, and after it the parts that refer to its elements. The steps depend on each other's
 * results: the page size comes before the formats, the formats before the body, and the elements
 * before revisions, images, tags and notes. The round-trip data is made last, from the finished
 * project.
 */
#include "brevane/fdx/fdx_import.hpp"

#include <algorithm>
#include <deque>
#include <string>
#include <unordered_set>
#include <vector>

#include "brevane/core/free_memory.hpp"
#include "brevane/core/unicode_text.hpp"
#include "brevane/fdx/fdx_round_trip.hpp"
#include "brevane/fdx/import_images.hpp"
#include "import/element_settings_import.hpp"
#include "import/import_beat_board.hpp"
#include "import/import_cast.hpp"
#include "import/import_header_footer.hpp"
#include "import/import_notes.hpp"
#include "import/import_options.hpp"
#include "import/import_outline.hpp"
#include "import/import_revisions.hpp"
#include "import/import_tags.hpp"
#include "import/import_title_page.hpp"
#include "import/page_layout_import.hpp"
#include "import/paragraph_import.hpp"
#include "script_body.hpp"
#include "signature/fdx_signature.hpp"

namespace brevane::fdx {
namespace {

// Begins with the default settings, so an import step that finds nothing in the file can leave its
// part as it is.
core::BrevaneDocument starting_document(std::string_view name) {
  core::BrevaneDocument document;
  core::Project& project = document.project;
  project.id = core::new_uuid_v4();
  const std::string title(core::trim_white_space(name));
  project.metadata.title = title;
  project.title_page.title = title;
  project.settings = core::default_document_settings();
  return document;
}

bool has_element_child(const XmlElement& element) {
  for (const XmlNode& child : element.children) {
    if (child.is_element()) return true;
  }
  return false;
}

void report_unread_parts(const XmlElement& root, FdxImportReport& report) {
  for (const auto& [name, text] :
       {std::pair<std::string_view, std::string_view>{"LockedPages", "Locked pages"},
        {"AltCollection", "Alternate lines"},
        {"Writers", "Collaborators"}}) {
    const XmlElement* part = xml_child(root, name);
    // A part that is present but holds no child elements has nothing to lose, so it is not
    // reported.
    if (part && has_element_child(*part)) report.kept.emplace_back(text);
  }
}

bool has_unimported_story_item(const XmlElement& board,
                               const std::unordered_set<std::string>& beat_ids) {
  for (const XmlNode& node : board.children) {
    if (!node.is_element() || node.element->name != "Item") continue;
    const auto id = xml_attribute(*node.element, "Id");
    // An item without an Id cannot be matched to a beat and counts as not imported. The lookup
    // uses lower case, so beat_ids has to hold its ids in that form too.
    if (!id || !beat_ids.contains(core::lower_case(*id))) return true;
  }
  return false;
}

// Compares the boards with the beats the outline refers to, so project.outline must be complete
// before this is called.
void report_story_map(const XmlElement& root, const core::Project& project,
                      FdxImportReport& report) {
  std::unordered_set<std::string> beat_ids;
  for (const core::OutlineItem& item : project.outline) {
    if (item.beat_id) beat_ids.insert(core::format_uuid(*item.beat_id));
  }
  const XmlElement* boards = xml_child(root, "DisplayBoards");
  if (!boards) return;
  for (const XmlNode& node : boards->children) {
    if (!node.is_element() || xml_attribute(*node.element, "Type") == "Beat") continue;
    if (has_unimported_story_item(*node.element, beat_ids)) {
      report.kept.emplace_back("Story Map items that are not beats with a page goal");
      // One line covers all such items, so the search ends at the first one found.
      return;
    }
  }
}

// The import itself; everything it reads with is gone when it returns.
core::Result<FdxImport, FdxImportError> read_fdx_bytes(std::string bytes, std::string_view name) {
  using Kind = FdxImportError::Kind;
  // Takes over the caller's bytes, so the file is not held in memory twice for the sake of a copy.
  // From here on only text may be used.
  std::optional<std::string> text = decode_fdx_text(std::move(bytes));
  if (!text) return core::fail(FdxImportError{Kind::NotUtf8Text, {}});
  // The script body stays text until it is walked: a tree of it would
  // stand beside the elements read from it and be several times the file.
  std::string_view body_text;
  auto parsed = parse_xml_document_deferring(*text, "Content", body_text);
  if (!parsed) return core::fail(FdxImportError{Kind::InvalidXml, parsed.error()});
  const XmlElement& root = *parsed;
  if (root.name != "FinalDraft") return core::fail(FdxImportError{Kind::NoFinalDraftElement, {}});
  // A Content without any paragraphs passes this test; the empty script it gives receives a blank
  // action further down.
  const bool has_content = std::any_of(
      root.children.begin(), root.children.end(),
      [](const XmlNode& child) { return child.is_element() && child.element->name == "Content"; });
  if (!has_content) return core::fail(FdxImportError{Kind::NoScriptContent, {}});

  FdxImport result{starting_document(name), {}};
  core::Project& project = result.document.project;
  FdxImportReport& report = result.report;
  core::DocumentSettings& settings = project.settings;

  // Has to come first: the built-in formats that element settings are compared with depend on the
  // page size.
  const bool a4 = import_page_size(root, settings, report);
  import_known_element_settings(root, a4, settings);
  read_continuations(root, settings.continuations);
  read_watermark(root, settings.watermark, report.changed);
  read_cast_list_order(root, settings.cast_list_order);
  HeaderFooterImport bands = read_header_and_footer(root);
  // Copied out because bands is moved from on the next line, while the flag is needed only near
  // the end.
  const bool bands_complete = bands.complete;
  apply_header_and_footer(std::move(bands), settings);
  import_margins(root, settings, report);
  import_target_length(root, settings);
  import_scene_number_options(root, settings);

  ParagraphImportContext context;
  context.page_is_a4 = a4;
  // The index is used by import_script_notes alone, so it is asked for only when the file has
  // ScriptNotes.
  context.index_script_text = xml_child(root, "ScriptNotes") != nullptr;
  // Must be set before the body is read, as paragraphs of custom types look up their settings in
  // the context. It follows import_known_element_settings, whose centered format, if there is one,
  // takes precedence.
  context.custom_type_settings = import_custom_element_settings(root, a4, settings);
  ScriptBody body = import_script_body(body_text, context, report, true);
  // Releases the file's text as soon as the body is read. body_text is a view of it and must not
  // be used after this line.
  text.reset();
  // Of the body's tables only the script text index is read after it.
  context.shared_round_trips = {};
  context.used_element_ids = {};
  // The elements move into the project first because the steps below work on project.elements.
  project.elements = std::move(body.elements);
  settings.revisions = import_revision_settings(root, project.elements);
  project.images = import_images(root, project.elements, report.kept);
  project.breakdown = import_tag_data(root, project.elements);
  // Gives every imported project at least one element. It stands before the signature loop so that
  // this element is covered too; it has no stored signature, so one is computed for it.
  if (project.elements.empty()) {
    core::ScreenplayElement element;
    element.id = core::new_uuid_v4();
    element.type = core::ElementType::action;
    project.elements.push_back(std::move(element));
  }
  // Every step that changes an element after it is read signs it again,
  // and the steps from here on leave the elements as they are: the stored
  // signatures are current and make up the script's own signature. They
  // are read in place; only an element that keeps none has its own computed.
  std::vector<std::string_view> signatures;
  // A deque does not move its entries when it grows, so the views in signatures stay valid; a
  // vector could move the strings and leave them dangling.
  std::deque<FdxSignature> computed;
  signatures.reserve(project.elements.size());
  for (const core::ScreenplayElement& element : project.elements) {
    const auto stored = preserved_fdx_text(element.extra_fields, "signature");
    // Pushes one signature per element, in the same order. The views point into the elements' own
    // fields, so project.elements must stay unchanged until document_round_trip has read them.
    signatures.push_back(stored ? *stored : computed.emplace_back(element_signature(element)));
  }
  ScriptNotesImport notes =
      import_script_notes(root, project.elements, context.script_text_index, report.kept);
  project.notes = std::move(notes.notes);
  context = ParagraphImportContext{};  // its index of the body is done with
  report.title_page_as_written = import_title_page(root, project);
  project.beat_board = import_beat_board(root, report);
  // This assignment replaces the whole outline, so it has to precede import_outline, whose items
  // would otherwise be lost.
  project.outline = finish_imported_outline_items(std::move(body.outline), project.elements);
  import_outline(root, project);
  project.characters = import_cast_members(root);
  if (!bands_complete) report.kept.emplace_back("Header and footer");

  report_unread_parts(root, report);
  report_story_map(root, project, report);
  // Comes after every other step because it takes in the finished project, the notes that found no
  // place and the signatures.
  result.document.extra_fields = with_round_trip(
      result.document.extra_fields, document_round_trip(root, project, notes.unplaced, signatures));
  return result;
}

}  // namespace

// Kept apart from read_fdx_bytes so that the tree, the context and the other locals are destroyed
// before free memory is given back; in a single function they would still be holding theirs.
core::Result<FdxImport, FdxImportError> import_fdx_bytes(std::string bytes, std::string_view name) {
  auto imported = read_fdx_bytes(std::move(bytes), name);
  core::give_back_free_memory();
  return imported;
}

core::Result<FdxImport, FdxImportError> import_fdx_document(std::string_view bytes,
                                                            std::string_view name) {
  // Copies the bytes for a caller that keeps its own; one that can part with them saves the copy
  // by calling import_fdx_bytes.
  return import_fdx_bytes(std::string(bytes), name);
}

}  // namespace brevane::fdx
