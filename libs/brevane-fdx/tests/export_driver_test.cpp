/*
 * Checks FDX export by reading its output back. Most tests build a small document with `element`
 * and `script`, export it, and look at the text, the parsed tree or the `left_out` messages. The
 * last one takes real files through import, export and a second import, and expects both imports
 * to agree. The helpers before it remove the differences that are allowed there: ids, kept FDX
 * data, added spacing entries and changes to a heading's SceneProperties.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "brevane/fdx/export_driver.hpp"
#include "brevane/fdx/fdx_import.hpp"
#include "brevane/fdx/fdx_round_trip.hpp"
#include "brevane/fdx/xml_reader.hpp"
#include "brevane/format/document_json.hpp"
#include "brevane/format/validation.hpp"

namespace brevane::fdx {
namespace {

using core::ElementType;

core::ScreenplayElement element(ElementType type, std::string text) {
  core::ScreenplayElement e;
  // A fresh id per element lets outline items and other references point at exactly one of them.
  e.id = core::new_uuid_v4();
  e.type = type;
  e.text = std::move(text);
  return e;
}

core::BrevaneDocument script(std::vector<core::ScreenplayElement> elements) {
  core::BrevaneDocument document;
  document.project.id = core::new_uuid_v4();
  document.project.elements = std::move(elements);
  return document;
}

// The element children of `parent`, text between them passed over.
std::vector<const XmlElement*> child_elements(const XmlElement& parent) {
  // The pointers lead into `parent`, so the parsed tree has to outlive the result.
  std::vector<const XmlElement*> children;
  for (const XmlNode& node : parent.children) {
    if (node.is_element()) children.push_back(node.element.get());
  }
  return children;
}

// The root's section names in order.
std::vector<std::string> sections(const std::string& text) {
  auto root = parse_xml_document(text);
  // EXPECT does not stop the function, so a text that fails to parse is reported here with its
  // content and then gives an empty list.
  EXPECT_TRUE(root) << text;
  std::vector<std::string> names;
  if (!root) return names;
  for (const XmlNode& node : root->children) {
    if (node.is_element()) names.push_back(node.element->name);
  }
  return names;
}

std::string root_start(const core::BrevaneDocument& document) {
  const std::string text = export_fdx_document(document).text;
  // The XML declaration takes the first line, so the root's start tag is the text between the
  // first and the second line feed.
  const std::size_t line = text.find('\n') + 1;
  return text.substr(line, text.find('\n', line) - line);
}

void set_round_trip(core::BrevaneDocument& document, json::JsonObject round_trip) {
  document.extra_fields = with_round_trip(nullptr, std::move(round_trip));
}

TEST(FdxExport, WritesADocumentThatNeverCameFromFdx) {
  auto heading = element(ElementType::scene_heading, "INT. A");
  heading.synopsis = "Night";
  // The control character has no place in XML; the text expected below is "Rain falls." without
  // it.
  auto document = script({heading, element(ElementType::action, "Rain\x01 falls.")});
  document.project.settings.watermark = "W";
  document.project.settings.target_pages = 110;
  document.project.settings.cast_list_order = core::CastListOrder::alphabetical;
  const FdxExportOutput output = export_fdx_document(document);
  const std::string& text = output.text;
  EXPECT_TRUE(
      text.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
                       "<FinalDraft DocumentType=\"Script\" Template=\"No\" Version=\"5\">\n\n"
                       "  <Content>\n"));
  EXPECT_TRUE(text.ends_with("  <TargetScriptLength>110</TargetScriptLength>\n\n</FinalDraft>\n"));
  EXPECT_NE(text.find("<Text AdornmentStyle=\"0\" Font=\"Courier Final Draft\" RevisionID=\"0\" "
                      "Size=\"12\" Style=\"\">Rain falls.</Text>"),
            std::string::npos);
  EXPECT_NE(text.find(R"(<SceneProperties Length="1/8" Page="1" Title=""/>)"), std::string::npos);
  // Without kept sections the export writes a full set of eleven ElementSettings, although this
  // script uses only two element types. The watermark, cast list order and target length set above
  // each show up as a section of their own after the page layout.
  const std::vector<std::string> want = {"Content",         "ElementSettings",    "ElementSettings",
                                         "ElementSettings", "ElementSettings",    "ElementSettings",
                                         "ElementSettings", "ElementSettings",    "ElementSettings",
                                         "ElementSettings", "ElementSettings",    "ElementSettings",
                                         "PageLayout",      "MoresAndContinueds", "Watermarking",
                                         "CastList",        "TargetScriptLength"};
  EXPECT_EQ(sections(text), want);
  EXPECT_TRUE(output.left_out.empty());
}

TEST(FdxExport, TakesRootAttributesAndKeptSectionsAsFarAsTheyAreUsable) {
  auto document = script({element(ElementType::action, "x")});
  const std::string defaults = R"(<FinalDraft DocumentType="Script" Template="No" Version="5">)";
  set_round_trip(document, {});
  EXPECT_EQ(root_start(document), defaults);
  document.extra_fields = with_round_trip(nullptr, {});
  // None of these entries is a usable name and value pair: one lacks the value, one has a number
  // for it, and one is no array at all. With nothing usable left the default attributes come back.
  json::JsonObject bad_root;
  bad_root.insert_or_assign(
      "root", json::JsonArray{json::JsonArray{"Version"}, json::JsonArray{"X", 1}, "bare"});
  set_round_trip(document, bad_root);
  EXPECT_EQ(root_start(document), defaults);

  // One usable pair is enough to replace the defaults as a whole: DocumentType and Template are
  // gone from the expected tag. The third item of the "X" entry is ignored.
  json::JsonObject kept;
  kept.insert_or_assign(
      "root", json::JsonArray{json::JsonArray{"Version", "4"}, json::JsonArray{"X", "y", "z"}});
  // The number and the unparsable "<Broken" are dropped. "<Content/>" holds the place where the
  // script's own content goes, so Mystery stays before it and Tail after it.
  kept.insert_or_assign("nodes", json::JsonArray{1, "<Broken", "<Mystery A=\"1\"/>", "<Content/>",
                                                 "<ElementSettings Type=\"Odd\"/>", "<Tail/>"});
  set_round_trip(document, kept);
  const std::string text = export_fdx_document(document).text;
  EXPECT_EQ(root_start(document), R"(<FinalDraft Version="4" X="y">)");
  // The script uses action only, so only its settings join the kept block.
  EXPECT_EQ(sections(text), (std::vector<std::string>{"Mystery", "Content", "ElementSettings",
                                                      "ElementSettings", "Tail"}));
  EXPECT_NE(text.find("  <Mystery A=\"1\"/>\n\n  <Content>"), std::string::npos);
}

TEST(FdxExport, FillsAutomaticSceneNumbersIntoACopy) {
  auto own = element(ElementType::scene_heading, "INT. B");
  // A number set by hand is kept, and counting goes on from its numeric part: the headings come
  // out as 1, 7A and 8.
  own.scene_number = "7A";
  auto document = script({element(ElementType::scene_heading, "INT. A"), own,
                          element(ElementType::scene_heading, "INT. C")});
  document.project.settings.auto_scene_numbers = true;
  const std::string text = export_fdx_document(document).text;
  EXPECT_NE(text.find(R"(Number="1" Type="Scene Heading")"), std::string::npos);
  EXPECT_NE(text.find(R"(Number="7A" Type="Scene Heading")"), std::string::npos);
  EXPECT_NE(text.find(R"(Number="8" Type="Scene Heading")"), std::string::npos);
  EXPECT_NE(text.find("<SceneNumberOptions"), std::string::npos);
  // The numbers belong to the export only; the caller's document must be left without them.
  EXPECT_FALSE(document.project.elements[0].scene_number);
  document.project.settings.auto_scene_numbers = false;
  EXPECT_EQ(export_fdx_document(document).text.find(R"(Number="1")"), std::string::npos);
}

TEST(FdxExport, PlacesOutlineItemsAndDualDialogueInTheContent) {
  auto first = element(ElementType::character, "A");
  auto second = element(ElementType::character, "B");
  second.dual_dialogue = true;
  auto document =
      script({element(ElementType::action, "x"), first, element(ElementType::dialogue, "Hi."),
              second, element(ElementType::dialogue, "Yo.")});
  core::OutlineItem act;
  act.id = core::new_uuid_v4();
  act.level = 1;
  act.title = "Act One";
  act.summary = "Setup\nInciting incident";
  // Anchors the item to "Hi.", which sits inside the first column of the dual dialogue. An outline
  // paragraph cannot stand within that block, so it is expected before the General paragraph that
  // holds both columns.
  act.element_id = document.project.elements[2].id;
  // A copy of the first item but at level 4, below the three layers FDX has. It is left out whole,
  // so its colour gets no message of its own.
  core::OutlineItem deep = act;
  deep.level = 4;
  deep.color = "red";
  document.project.outline = {act, deep};
  const FdxExportOutput output = export_fdx_document(document);
  auto root = parse_xml_document(output.text);
  ASSERT_TRUE(root);
  const auto content = child_elements(*xml_child(*root, "Content"));
  std::vector<std::string> types;
  for (const XmlElement* paragraph : content)
    types.emplace_back(*xml_attribute(*paragraph, "Type"));
  // The two lines of the summary become two Summary paragraphs after the outline title.
  EXPECT_EQ(types,
            (std::vector<std::string>{"Action", "Outline 1", "Summary", "Summary", "General"}));
  // Two characters and two speeches: all four paragraphs go inside the one DualDialogue.
  EXPECT_EQ(child_elements(*xml_child(*content[4], "DualDialogue")).size(), 4u);
  EXPECT_EQ(xml_compact_text(*content[1]), "<Paragraph Type=\"Outline 1\" id=\"" +
                                               core::format_uuid(act.id) +
                                               "\"><Text>Act One</Text></Paragraph>");
  EXPECT_EQ(xml_compact_text(*child_elements(*content[3])[0]), "<Text>Inciting incident</Text>");
  std::vector<std::string> settings_types;
  for (const XmlElement* section : child_elements(*root)) {
    if (section->name == "ElementSettings")
      settings_types.emplace_back(*xml_attribute(*section, "Type"));
  }
  EXPECT_EQ(settings_types.back(), "Outline 1");
  EXPECT_EQ(settings_types[settings_types.size() - 2], "Summary");
  EXPECT_EQ(output.left_out, std::vector<std::string>{
                                 "Outline items below the third layer (Final Draft has three)"});
}

TEST(FdxExport, ReportsWhatFdxCannotCarryOnceEachInItsOrder) {
  auto document = script({element(ElementType::action, "x")});
  core::Project& project = document.project;
  core::TovikNote note;
  note.resolved = true;
  // Two resolved notes, and two groups below, must still give one message each.
  project.notes = {note, note};
  project.beat_board.groups.resize(2);
  core::Beat beat;
  beat.id = core::new_uuid_v4();
  beat.characters = {"ANNA"};
  project.beat_board.beats = {beat};
  core::CharacterProfile profile;
  // A colour that is set but empty is the only thing given in this profile, and it is still
  // reported.
  profile.color = "";
  project.characters = {profile};
  project.settings.footer.center = "of {pages} total";
  project.settings.header.left = "{page}";
  core::OutlineItem item;
  item.level = 2;
  item.goal = core::PageGoal{1, 2};
  // The item stands for a beat that exists, so its goal, end and colour raise no message in the
  // first export. Once its beat_id is replaced below by an id that matches no beat, it counts as a
  // plain outline item and all three are reported.
  item.beat_id = beat.id;
  item.color = "red";
  item.end_element_id = project.elements[0].id;
  project.outline = {item};
  EXPECT_EQ(export_fdx_document(document).left_out,
            (std::vector<std::string>{
                "Resolved marks on TovikNotes (they go as open ScriptNotes)", "Beat Board groups",
                "Beat tags and characters", "Character descriptions, colours and notes",
                "The page count in the header or footer (Final Draft gets it as typed)"}));
  project.outline[0].beat_id = core::new_uuid_v4();
  const auto left_out = export_fdx_document(document).left_out;
  // Only the last three messages are compared, as those about notes, beats and characters come
  // before the outline ones.
  EXPECT_EQ(std::vector<std::string>(left_out.end() - 3, left_out.end()),
            (std::vector<std::string>{
                "Page goals of outline items that are not beats",
                "Where outline items end early (in Final Draft they run to the next item)",
                "Outline item colours"}));
}

// Every UUID text replaced, so that two imports compare ids aside.
std::string without_ids(std::string json) {
  const auto hex = [&](std::size_t at) {
    return std::isxdigit(static_cast<unsigned char>(json[at]));
  };
  // Tries each 36-character window for hyphens at offsets 8, 13, 18 and 23 and hex digits
  // elsewhere, stopping at the first mismatch. The replacement has the same length, so positions
  // stay valid, and adding to `i` instead of subtracting from the size keeps a text shorter than
  // 36 from wrapping around.
  for (std::size_t i = 0; i + 36 <= json.size(); ++i) {
    bool uuid = true;
    for (std::size_t k = 0; k < 36 && uuid; ++k) {
      uuid = (k == 8 || k == 13 || k == 18 || k == 23) ? json[i + k] == '-' : hex(i + k);
    }
    if (uuid) json.replace(i, 36, 36, '0');
  }
  return json;
}

// The document as JSON without its ids and without the FDX data kept with
// it (compared paragraph by paragraph on its own).
std::string document_text(core::BrevaneDocument document) {
  // The document came in by value, so clearing these fields does not touch the caller's copy,
  // whose kept paragraphs are read separately.
  document.extra_fields = nullptr;
  core::Project& project = document.project;
  for (auto& element : project.elements) element.extra_fields = nullptr;
  for (auto& item : project.outline) item.extra_fields = nullptr;
  for (auto& note : project.notes) note.extra_fields = nullptr;
  for (auto& beat : project.beat_board.beats) beat.extra_fields = nullptr;
  for (auto& connection : project.beat_board.connections) connection.extra_fields = nullptr;
  return without_ids(format::document_to_json(document));
}

// FDX has no space after a paragraph: settings written for a type the file
// had none for read back as "no blank line after", which is all a second
// import may add to the first one's formats.
void drop_added_space_after(const core::BrevaneDocument& first, core::BrevaneDocument& second) {
  const auto& before = first.project.settings.element_formats;
  std::erase_if(second.project.settings.element_formats, [&](const auto& entry) {
    const core::ElementFormat& f = entry.second;
    // An entry goes only if the first import had none for that type and it says nothing beyond a
    // space of 0 after. One that sets anything else stays and makes the comparison fail, as it
    // should.
    return !before.contains(entry.first) && f.space_after == 0u && !f.left_indent &&
           !f.right_indent && !f.alignment && !f.space_before && !f.uppercase && !f.bold &&
           !f.italic && !f.underline && !f.starts_new_page && !f.line_spacing && !f.next_element;
  });
}

// What a kept paragraph is written back as: a scene heading's synopsis
// leaves its SceneProperties (it goes out as Summary paragraphs), and a
// heading kept without SceneProperties gains them with its page and length;
// here those are dropped again.
std::pair<std::string, std::string> comparable(std::string_view kept, std::string_view written) {
  // Both texts must be well formed, since the result is unwrapped without a check; the caller
  // passes the output of xml_compact_text.
  XmlElement before = std::move(parse_xml_document(kept)).value();
  XmlElement after = std::move(parse_xml_document(written)).value();
  if (const XmlElement* properties = xml_child(before, "SceneProperties")) {
    // xml_child returns a pointer to const, but `before` is a local that is not const, so casting
    // the const away to edit it is allowed. Only the kept side loses its Summary; one still
    // present on the written side would show as a difference.
    std::erase_if(const_cast<XmlElement*>(properties)->children, [](const XmlNode& node) {
      return node.is_element() && node.element->name == "Summary";
    });
  } else {
    std::erase_if(after.children, [](const XmlNode& node) {
      return node.is_element() && node.element->name == "SceneProperties";
    });
  }
  return {xml_compact_text(before), xml_compact_text(after)};
}

TEST(FdxExport, WritesEveryCorpusFileBackAsItCame) {
  const std::filesystem::path corpus = std::filesystem::path(BREVANE_CORPUS_DIR) / "fdx";
  // The corpus is optional: without its directory the test is skipped, not failed.
  if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    // Binary mode, so that line ends reach the import as they are in the file.
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    auto first = import_fdx_document(bytes.str(), "corpus");
    ASSERT_TRUE(first) << entry.path();
    const FdxExportOutput output = export_fdx_document(first->document);
    auto second = import_fdx_document(output.text, "corpus");
    ASSERT_TRUE(second) << entry.path();
    EXPECT_TRUE(format::validate_document(second->document)) << entry.path();

    const auto& before = first->document.project.elements;
    const auto& after = second->document.project.elements;
    // Has to stop the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(before.size(), after.size()) << entry.path();
    for (std::size_t i = 0; i < before.size(); ++i) {
      const auto kept = kept_element_paragraph(before[i]);
      // An element without a kept paragraph has nothing to compare here, but one that had it after
      // the first import must have it again after the second.
      if (!kept) continue;
      const auto again = kept_element_paragraph(after[i]);
      ASSERT_TRUE(again) << entry.path() << " element " << i;
      const auto [was, is] = comparable(xml_compact_text(*kept), xml_compact_text(*again));
      ASSERT_EQ(was, is) << entry.path() << " element " << i;
    }
    // Must run before the second document is turned into text, or the added entries would count as
    // differences.
    drop_added_space_after(first->document, second->document);
    const std::string a = document_text(first->document);
    const std::string b = document_text(second->document);
    // Finds the first differing byte so that a failure shows a window of 400 characters instead of
    // leaving the reader to search two whole documents. A difference at 500 shows from 300 on, one
    // at 150 from the start. `at` never passes the end of either text, so both substr calls stay
    // in range.
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    EXPECT_EQ(a, b) << entry.path() << " at " << a.substr(at > 200 ? at - 200 : 0, 400) << "\n---\n"
                    << b.substr(at > 200 ? at - 200 : 0, 400);
  }
}

}  // namespace
}  // namespace brevane::fdx
