#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "brevane/fdx/export_driver.hpp"
#include "brevane/fdx/fdx_import.hpp"
#include "brevane/fdx/fdx_round_trip.hpp"
#include "brevane/fdx/xml_reader.hpp"
#include "brevane/format/document_file.hpp"
#include "brevane/format/document_json.hpp"

namespace brevane::fdx {
namespace {

std::filesystem::path fixture(std::string_view name) {
  return std::filesystem::path(BREVANE_FIXTURES_DIR) / ".." / "fdx" / name;
}

std::string read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool has_kept_xml(const core::ScreenplayElement& element) {
  return preserved_fdx_text(element.extra_fields, "xml").has_value();
}

bool has_plain_mark(const core::ScreenplayElement& element) {
  const json::JsonValue* round_trip = element.extra_fields->find(round_trip_key);
  return round_trip && round_trip->as_object() && round_trip->as_object()->find("plain");
}

// Each element's kept data written the way saving writes it.
std::string saved_form(core::BrevaneDocument document) {
  write_out_plain_kept_paragraphs(document.project.elements);
  return format::save_document_json(document).value();
}

// Most paragraphs are kept as a marker and rebuilt from the element; every
// other paragraph keeps its XML. Either way the paragraph read back is the
// one the file held, byte for byte as compact XML.
TEST(KeptParagraph, PlainParagraphsAreRebuiltAsRead) {
  const std::pair<const char*, bool> cases[] = {
      {R"(<Paragraph Type="Action"><Text>Rain &amp; "wind" &lt;here&gt;</Text></Paragraph>)", true},
      {R"(<Paragraph Type="Scene Heading"><Text>INT. HOUSE</Text></Paragraph>)", true},
      {R"(<Paragraph Type="Character"><Text>BOB (V.O.)</Text></Paragraph>)", true},
      {R"(<Paragraph Type="Dialogue"><Text/></Paragraph>)", true},
      {R"(<Paragraph Type="Dialogue"><Text></Text></Paragraph>)", true},
      {R"(<Paragraph Type="Custom Kind"><Text>kept type</Text></Paragraph>)", true},
      {R"(<Paragraph Type="Action"><Text>Улица, ночь. 雨が降る。</Text></Paragraph>)", true},
      // The cue prints with one space: its text is not the run's.
      {R"(<Paragraph Type="Character"><Text>BOB  (V.O.)</Text></Paragraph>)", false},
      // The import drops the NUL, so the text is not the run's either.
      {R"(<Paragraph Type="Action"><Text>a&#0;b</Text></Paragraph>)", false},
      {R"(<Paragraph Type="Action"><Text Style="Bold">Bold</Text></Paragraph>)", false},
      {R"(<Paragraph Type="Action"><Text>Two</Text><Text> runs</Text></Paragraph>)", false},
      {R"(<Paragraph Type="Action" StartsNewPage="Yes"><Text>x</Text></Paragraph>)", false},
      {R"(<Paragraph><Text>no type</Text></Paragraph>)", false},
      {R"(<Paragraph Type="Action"><Text>x</Text><DynamicLabel Type="Page #"/></Paragraph>)",
       false},
  };
  for (const auto& [paragraph, plain] : cases) {
    auto imported = import_fdx_document(
        std::string("<FinalDraft><Content>") + paragraph + "</Content></FinalDraft>", "T");
    ASSERT_TRUE(imported) << paragraph;
    const core::ScreenplayElement& element = imported->document.project.elements.at(0);
    EXPECT_EQ(!has_kept_xml(element), plain) << paragraph;
    const std::string read = xml_compact_text(parse_xml_document(paragraph).value());
    const auto kept = kept_element_paragraph(element);
    ASSERT_TRUE(kept) << paragraph;
    EXPECT_EQ(xml_compact_text(*kept), read) << paragraph;
    // Written out for a file, every paragraph is the one read.
    std::vector<core::ScreenplayElement> saved = imported->document.project.elements;
    EXPECT_EQ(write_out_plain_kept_paragraphs(saved), plain) << paragraph;
    EXPECT_EQ(preserved_fdx_text(saved.at(0).extra_fields, "xml"), read) << paragraph;
    EXPECT_FALSE(has_plain_mark(saved.at(0))) << paragraph;
    EXPECT_EQ(preserved_fdx_text(saved.at(0).extra_fields, "signature"),
              preserved_fdx_text(element.extra_fields, "signature"))
        << paragraph;
  }
}

// A screenplay saved before paragraphs were kept as markers holds every
// paragraph's XML; it exports exactly as it did then, and so does a fresh
// import of the same file, unchanged or after the same edit.
TEST(KeptParagraph, DocumentsSavedWithWholeParagraphsExportAsBefore) {
  auto old_form = format::load_document_file(fixture("kept-paragraphs-saved.brevane"));
  ASSERT_TRUE(old_form);
  auto imported = import_fdx_document(read_bytes(fixture("kept-paragraphs.fdx")), "T");
  ASSERT_TRUE(imported);
  core::BrevaneDocument& fresh = imported->document;
  for (const core::ScreenplayElement& element : old_form->project.elements) {
    EXPECT_TRUE(has_kept_xml(element));
  }
  EXPECT_FALSE(has_kept_xml(fresh.project.elements.at(1)));

  const std::string expected = read_bytes(fixture("kept-paragraphs-exported.fdx"));
  EXPECT_EQ(export_fdx_document(*old_form).text, expected);
  EXPECT_EQ(export_fdx_document(fresh).text, expected);

  // An edited paragraph is built anew on the kept one, and takes the
  // element's id, which the file did not give: the same ids on both sides.
  ASSERT_EQ(fresh.project.elements.size(), old_form->project.elements.size());
  for (std::size_t i = 0; i < fresh.project.elements.size(); ++i) {
    fresh.project.elements[i].id = old_form->project.elements[i].id;
  }
  for (core::BrevaneDocument* document : {&*old_form, &fresh}) {
    document->project.elements.at(1).text = "Rain stops.";
    document->project.elements.at(5).text = "Someone answers.";
  }
  EXPECT_EQ(export_fdx_document(*old_form).text, export_fdx_document(fresh).text);
}

// A screenplay saved while the plain form was stored as it is kept in
// memory (`plain` in place of `xml`) opens and exports as it did, and is
// saved with every paragraph whole, which exports the same again.
TEST(KeptParagraph, DocumentsSavedWithPlainMarksExportAsBeforeAndSaveWhole) {
  auto plain = format::load_document_file(fixture("kept-paragraphs-saved-plain.brevane"));
  ASSERT_TRUE(plain);
  EXPECT_TRUE(has_plain_mark(plain->project.elements.at(1)));

  // An omitted scene's elements are written whole too.
  std::vector<core::ScreenplayElement> omitting(1, plain->project.elements.at(0));
  omitting[0].omitted_scene.emplace().elements.push_back(plain->project.elements.at(1));
  EXPECT_TRUE(write_out_plain_kept_paragraphs(omitting));
  const core::ScreenplayElement& inside = omitting[0].omitted_scene->elements.at(0);
  EXPECT_FALSE(has_plain_mark(inside));
  EXPECT_EQ(preserved_fdx_text(inside.extra_fields, "xml"),
            xml_compact_text(kept_element_paragraph(plain->project.elements.at(1)).value()));
  const std::string expected = read_bytes(fixture("kept-paragraphs-exported.fdx"));
  EXPECT_EQ(export_fdx_document(*plain).text, expected);

  const std::string saved = saved_form(*plain);
  EXPECT_EQ(saved.find("\"plain\""), std::string::npos);
  auto reopened = format::load_document_json(saved);
  ASSERT_TRUE(reopened);
  for (const core::ScreenplayElement& element : reopened->project.elements) {
    EXPECT_TRUE(has_kept_xml(element));
  }
  EXPECT_EQ(export_fdx_document(*reopened).text, expected);
  // Saved again, nothing changes.
  EXPECT_EQ(saved_form(*reopened), saved);
  // The copy a writer that keeps the document makes: only when needed.
  EXPECT_FALSE(with_plain_kept_paragraphs_written_out(*reopened));
  const auto whole = with_plain_kept_paragraphs_written_out(*plain);
  ASSERT_TRUE(whole);
  EXPECT_EQ(format::save_document_json(*whole).value(), saved);
  EXPECT_TRUE(has_plain_mark(plain->project.elements.at(1)));

  // After the same edit both still export alike.
  for (core::BrevaneDocument* document : {&*plain, &*reopened}) {
    document->project.elements.at(1).text = "Rain stops.";
    document->project.elements.at(5).text = "Someone answers.";
  }
  EXPECT_EQ(export_fdx_document(*plain).text, export_fdx_document(*reopened).text);
}

// Every corpus file, imported and saved: each element that keeps FDX data
// keeps its paragraph's XML.
TEST(KeptParagraph, CorpusImportsSaveEveryKeptParagraphWhole) {
  const std::filesystem::path corpus = std::filesystem::path(BREVANE_CORPUS_DIR) / "fdx";
  if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    auto imported = import_fdx_document(read_bytes(entry.path()), "corpus");
    ASSERT_TRUE(imported) << entry.path();
    const std::string saved = saved_form(imported->document);
    EXPECT_EQ(saved.find("\"plain\""), std::string::npos) << entry.path();
    auto reopened = format::load_document_json(saved);
    ASSERT_TRUE(reopened) << entry.path();
    for (const core::ScreenplayElement& element : reopened->project.elements) {
      if (element.extra_fields && element.extra_fields->find(round_trip_key)) {
        EXPECT_TRUE(has_kept_xml(element)) << entry.path();
      }
    }
  }
}

}  // namespace
}  // namespace brevane::fdx
