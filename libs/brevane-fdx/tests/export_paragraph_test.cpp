/*
 * Checks how a screenplay element becomes a Paragraph by comparing compact XML text with exact
 * strings, so attribute order counts as much as content. An element without kept XML is built from
 * its fields; one carrying round-trip data is written from its kept XML while its signature still
 * matches, and patched once it has been edited. The helpers run in that order: one makes the
 * element, one signs it with its XML, and one serialises the result. The last test splits a
 * synopsis into paragraphs instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "brevane/fdx/fdx_round_trip.hpp"
#include "export/export_paragraph.hpp"
#include "signature/fdx_signature.hpp"

namespace brevane::fdx {
namespace {

using core::ElementType;

const core::Uuid element_id = *core::parse_uuid("00000000-0000-4000-8000-000000000001");

core::ScreenplayElement element(ElementType type, std::string text) {
  core::ScreenplayElement e;
  e.id = element_id;
  e.type = type;
  e.text = std::move(text);
  return e;
}

// Keeps `xml` with the element as an import would, signed as it is now.
void keep(core::ScreenplayElement& e, const std::string& xml, const std::string& type,
          const std::string& as) {
  json::JsonObject round_trip;
  round_trip.insert_or_assign("xml", xml);
  round_trip.insert_or_assign("type", type);
  round_trip.insert_or_assign("as", as);
  // Finish the fields of `e` before this call: what a test changes afterwards makes the stored
  // signature stale, which is how the patching path is reached.
  round_trip.insert_or_assign("signature", element_signature(e));
  e.extra_fields = with_round_trip(nullptr, std::move(round_trip));
}

// Each call starts an empty registry, so tag numbers from one paragraph can't affect the next.
std::string written(const core::ScreenplayElement& e) {
  FdxTagRegistry registry;
  return xml_compact_text(write_paragraph(e, registry));
}

constexpr const char* run_attributes =
    R"(AdornmentStyle="0" Font="Courier Final Draft" RevisionID="0" Size="12" Style="")";

TEST(FdxExportParagraph, BuildsNewParagraphs) {
  const std::string id = R"( id="00000000-0000-4000-8000-000000000001")";
  // Spaces around the name are trimmed, and each extension gets its own parentheses. Without a
  // name the extensions stand alone, with no leading space.
  auto cue = element(ElementType::character, " ANNA ");
  cue.character_extensions = {"V.O.", "CONT'D"};
  auto nameless = element(ElementType::character, "");
  nameless.character_extensions = {"V.O."};
  // Centred text has no Type of its own: it goes out as an Action with Alignment="Center".
  auto centered = element(ElementType::centered, "THE END");
  centered.starts_new_page = true;
  auto heading = element(ElementType::scene_heading, "INT. A");
  heading.scene_number = "4A";
  heading.scene_color = "red";
  auto picture = element(ElementType::action, "");
  // Sizes are multiplied by 72: 2.5 gives Width 180 and 1.25 gives Height 90.
  picture.image = core::ElementImage{element_id, 2.5f, 1.25f};

  const std::pair<core::ScreenplayElement, std::string> cases[] = {
      {cue, R"(<Paragraph Type="Character")" + id + "><Text " + run_attributes +
                ">ANNA (V.O.) (CONT'D)</Text></Paragraph>"},
      {nameless, R"(<Paragraph Type="Character")" + id + "><Text " + run_attributes +
                     ">(V.O.)</Text></Paragraph>"},
      {centered, R"(<Paragraph Alignment="Center" StartsNewPage="Yes" Type="Action")" + id +
                     "><Text " + run_attributes + ">THE END</Text></Paragraph>"},
      {heading, R"(<Paragraph Number="4A" Type="Scene Heading")" + id +
                    R"(><SceneProperties Color="#D9D953534F4F" Title=""/><Text )" + run_attributes +
                    ">INT. A</Text></Paragraph>"},
      {picture,
       R"(<Paragraph Type="Action")" + id +
           R"(><Picture Height="90" Id="00000000-0000-4000-8000-000000000001" Width="180"/></Paragraph>)"},
      {element(ElementType::dialogue, ""),
       R"(<Paragraph Type="Dialogue")" + id + "><Text " + run_attributes + "/></Paragraph>"},
  };
  for (const auto& [e, want] : cases) EXPECT_EQ(written(e), want) << want;
}

TEST(FdxExportParagraph, ReusesUnchangedAndPatchesChangedKeptXml) {
  // The two runs together spell the element's text, "INT. A!". Even unchanged, the output drops
  // the stray "x" between elements and the Summary inside SceneProperties.
  const std::string kept =
      R"(<Paragraph Type="Scene Heading" Number="1" LeftIndent="1.2"><SceneProperties Length="1" Page="1" Title=""><Summary><Paragraph/></Summary></SceneProperties>)"
      R"(<Text Font="Courier" Style="Bold" TagNumber=" 12 ">INT. A</Text>x<DynamicLabel Type="Page #"/><Text Font="Courier" Size="12">!</Text><Custom/></Paragraph>)";
  auto heading = element(ElementType::scene_heading, "INT. A!");
  heading.scene_number = "1";
  keep(heading, kept, "Scene Heading", "scene_heading");

  // Kept here rather than hidden in written(), because the tag number 12, read from " 12 " with
  // its spaces, is checked below.
  FdxTagRegistry registry;
  EXPECT_EQ(
      xml_compact_text(write_paragraph(heading, registry)),
      R"(<Paragraph Type="Scene Heading" Number="1" LeftIndent="1.2"><SceneProperties Length="1" Page="1" Title=""/>)"
      R"(<Text Font="Courier" Style="Bold" TagNumber=" 12 ">INT. A</Text><DynamicLabel Type="Page #"/><Text Font="Courier" Size="12">!</Text><Custom/></Paragraph>)");
  EXPECT_EQ(registry.kept_numbers, (std::set<std::uint32_t>{12}));

  // New text collapses the kept runs into one that keeps its Font but loses Bold and its
  // TagNumber. The label inside the old text goes too, while Custom stays.
  heading.text = "EXT. B";
  heading.scene_number.reset();
  EXPECT_EQ(
      written(heading),
      R"(<Paragraph LeftIndent="1.2" Type="Scene Heading" id="00000000-0000-4000-8000-000000000001">)"
      R"(<SceneProperties Length="1" Page="1" Title=""/><Text Font="Courier" Style="">EXT. B</Text><Custom/></Paragraph>)");

  // A kept Type the program has no type for stays while the type does.
  auto odd = element(ElementType::action, "x");
  keep(odd, R"(<Paragraph Type="Cast List" id="k" Alignment="Center"><Text>x</Text></Paragraph>)",
       "Cast List", "action");
  // The kept id "k" wins over the element's own, and the centring goes because an action isn't
  // centred.
  odd.text = "y";
  EXPECT_EQ(written(odd), R"(<Paragraph Type="Cast List" id="k"><Text )" +
                              std::string(run_attributes) + ">y</Text></Paragraph>");
  odd.type = ElementType::transition;
  EXPECT_EQ(written(odd), R"(<Paragraph Type="Transition" id="k"><Text )" +
                              std::string(run_attributes) + ">y</Text></Paragraph>");
}

TEST(FdxExportParagraph, SplitsSynopsisIntoSummaryParagraphs) {
  // The trailing newline counts as a separator, so a third, empty line follows "Two".
  const auto lines = summary_paragraphs("One\nTwo\n");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(xml_attribute(lines[0], "Type"), "Summary");
  EXPECT_EQ(xml_attribute(lines[0], "id")->size(), 36u);
  EXPECT_NE(xml_attribute(lines[0], "id"), xml_attribute(lines[1], "id"));
  EXPECT_EQ(xml_compact_text(*lines[1].children[0].element), "<Text>Two</Text>");
  EXPECT_EQ(xml_compact_text(*lines[2].children[0].element), "<Text/>");
  // A bare paragraph has no Text child, unlike the empty summary line above, which still holds
  // one.
  EXPECT_EQ(xml_compact_text(new_paragraph("Summary", element_id, "")),
            R"(<Paragraph Type="Summary" id="00000000-0000-4000-8000-000000000001"/>)");
}

}  // namespace
}  // namespace brevane::fdx
