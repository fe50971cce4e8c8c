#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "brevane/fdx/export_driver.hpp"
#include "brevane/fdx/fdx_import.hpp"
#include "brevane/fdx/fdx_round_trip.hpp"
#include "brevane/fdx/xml_reader.hpp"
#include "brevane/format/document_file.hpp"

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
    const auto kept = kept_element_paragraph(element);
    ASSERT_TRUE(kept) << paragraph;
    EXPECT_EQ(xml_compact_text(*kept), xml_compact_text(parse_xml_document(paragraph).value()))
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

}  // namespace
}  // namespace brevane::fdx
