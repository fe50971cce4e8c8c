/*
 * Pins the exact XML that the export writers give for element settings, page layout, continueds,
 * scene numbers and the watermark. The section writers take an optional kept element: given
 * std::nullopt they build everything from defaults, and given a parsed element they return it with
 * some values replaced and unknown parts still in place. Results are flattened with
 * xml_compact_text and mostly compared as whole strings, so attribute order and number format are
 * checked too. The page layout test changes one settings object as it goes, so its later checks
 * depend on the assignments above them.
 */
#include <gtest/gtest.h>

#include <string>

#include "brevane/fdx/xml_reader.hpp"
#include "export/export_element_settings.hpp"
#include "export/export_page_layout.hpp"

namespace brevane::fdx {
namespace {

using core::ElementType;

// Takes the value without testing for a parse failure, so the XML passed in must be well formed.
XmlElement parsed(const std::string& xml) {
  return std::move(parse_xml_document(xml)).value();
}

// Passes no overrides and no kept element, so the result shows the built-in format of the type for
// that page size.
std::string settings_of(ElementType type, core::PageSize size = core::PageSize::letter) {
  return xml_compact_text(write_element_settings(
      type, core::resolve_element_format(size, core::ElementFormatOverrides{}, type),
      std::nullopt));
}

TEST(FdxExportElementSettings, BuildsSettingsFromResolvedFormats) {
  const std::pair<std::string, std::string> cases[] = {
      {settings_of(ElementType::scene_heading),
       R"(<ElementSettings Type="Scene Heading"><FontSpec AdornmentStyle="0" Font="Courier Final Draft" RevisionID="0" Size="12" Style="Bold+AllCaps"/>)"
       R"(<ParagraphSpec Alignment="Left" FirstIndent="0.00" Leading="Regular" LeftIndent="1.50" RightIndent="7.50" SpaceBefore="24" Spacing="1" StartsNewPage="No" Type="Scene Heading"/>)"
       R"(<Behavior PaginateAs="Scene Heading" ReturnKey="Action"/></ElementSettings>)"},
      {settings_of(ElementType::new_act),
       R"(<ElementSettings Type="New Act"><FontSpec AdornmentStyle="0" Font="Courier Final Draft" RevisionID="0" Size="12" Style="Bold+Underline+AllCaps"/>)"
       R"(<ParagraphSpec Alignment="Center" FirstIndent="0.00" Leading="Regular" LeftIndent="1.50" RightIndent="7.50" SpaceBefore="0" Spacing="1" StartsNewPage="Yes" Type="New Act"/>)"
       R"(<Behavior PaginateAs="Scene Heading" ReturnKey="Scene Heading"/></ElementSettings>)"},
      {settings_of(ElementType::lyrics),
       R"(<ElementSettings Type="Lyrics"><FontSpec AdornmentStyle="0" Font="Courier Final Draft" RevisionID="0" Size="12" Style="Italic"/>)"
       R"(<ParagraphSpec Alignment="Left" FirstIndent="0.00" Leading="Regular" LeftIndent="2.50" RightIndent="6.00" SpaceBefore="0" Spacing="1" StartsNewPage="No" Type="Lyrics"/>)"
       R"(<Behavior PaginateAs="Dialogue" ReturnKey="Lyrics"/></ElementSettings>)"},
  };
  for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
  // RightIndent is measured from the left edge of the page. On Letter 7.50 leaves one inch of
  // 8.50, and on A4 the same inch gives 8.27 - 1.00 = 7.27.
  EXPECT_NE(
      settings_of(ElementType::scene_heading, core::PageSize::a4).find(R"(RightIndent="7.27")"),
      std::string::npos);
  EXPECT_NE(
      settings_of(ElementType::transition)
          .find(R"(Alignment="Right" FirstIndent="0.00" Leading="Regular" LeftIndent="5.10")"),
      std::string::npos);
  // Outline settings need no resolved format: the number goes into Type as "Outline 2", and an
  // Outline child follows Behavior, which the script element types above do not have.
  EXPECT_EQ(
      xml_compact_text(outline_element_settings(2)),
      R"(<ElementSettings Type="Outline 2"><FontSpec AdornmentStyle="0" Color="#87878F8FE0E0" Font="Arial" RevisionID="0" Size="14" Style="Bold+HiddenText"/>)"
      R"(<ParagraphSpec Alignment="Left" FirstIndent="0.00" Leading="Regular" LeftIndent="1.13" RightIndent="7.50" SpaceBefore="14" Spacing="1" StartsNewPage="No" Type="Outline 2"/>)"
      R"(<Behavior PaginateAs="Outline" ReturnKey="Summary"/><Outline CanHide="Yes" Level="5"/></ElementSettings>)");
}

TEST(FdxExportElementSettings, PatchesKeptSettingsOnlyWhereTheFormatSays) {
  // Pairs the Spacing text kept from a file with the whole line count in the format. The kept text
  // survives when it reads as that count: "1.5" rounds to 2 and "7" is held to 3, so both stay.
  // "1.5" against 1 differs and "wide" is no number, so both become "1".
  const std::pair<std::string, std::uint32_t> spacings[] = {
      {"1.5", 2}, {"7", 3}, {"1.5", 1}, {"wide", 1}};
  const char* want[] = {"1.5", "7", "1", "1"};
  for (std::size_t i = 0; i < std::size(spacings); ++i) {
    core::ResolvedElementFormat format;
    format.line_spacing = spacings[i].second;
    // The kept element has an unknown attribute X and an unknown child Other, and lacks Alignment
    // and most indents, so one input shows what is kept and what is filled in.
    const XmlElement kept = parsed(
        R"(<ElementSettings Type="Action" X="y"><FontSpec Size="10" Font="Arial"/><ParagraphSpec Spacing=")" +
        spacings[i].first + R"(" FirstIndent="0.25"/><Other/></ElementSettings>)");
    const XmlElement out =
        write_element_settings(ElementType::action, format, clone_xml_element(kept));
    EXPECT_EQ(xml_attribute(*xml_child(out, "ParagraphSpec"), "Spacing"), want[i]) << i;
    // The four outputs differ in Spacing alone, so the full text is compared for the first one.
    if (i > 0) continue;
    // Font, Size and FirstIndent stay as the file had them, while Style and the missing paragraph
    // values are added. Leading, AdornmentStyle and Behavior are not added to a kept element,
    // although a newly built one has them.
    EXPECT_EQ(
        xml_compact_text(out),
        R"(<ElementSettings Type="Action" X="y"><FontSpec Font="Arial" Size="10" Style=""/>)"
        R"(<ParagraphSpec Alignment="Left" FirstIndent="0.25" LeftIndent="1.50" RightIndent="7.50" SpaceBefore="12" Spacing="1.5" StartsNewPage="No"/><Other/></ElementSettings>)");
  }
  // The last argument is multiplied by 12 for SpaceBefore: 18 * 12 = 216.
  EXPECT_EQ(
      xml_compact_text(new_formatted_paragraph("Center", 1.25, 7.25, 18)),
      R"(<Paragraph Alignment="Center" FirstIndent="0.00" Leading="Regular" LeftIndent="1.25" RightIndent="7.25" SpaceBefore="216" Spacing="1" StartsNewPage="No"/>)");
}

TEST(FdxExportPageLayout, BuildsAndPatchesTheSettingsSections) {
  core::DocumentSettings settings;
  EXPECT_EQ(
      xml_compact_text(write_page_layout(settings, std::nullopt)),
      R"(<PageLayout BottomMargin="72" BreakDialogueAndActionAtSentences="Yes" FooterMargin="36" HeaderMargin="36" TopMargin="72"><PageSize Height="11.00" Width="8.50"/></PageLayout>)");
  // The raw strings use the delimiter x because values such as "(MORE)" contain a closing
  // parenthesis followed by a quote, which would end a plain raw string early.
  EXPECT_EQ(
      xml_compact_text(write_mores_and_continueds(settings, std::nullopt)),
      R"x(<MoresAndContinueds><DialogueBreaks AutomaticCharacterContinueds="Yes" BottomOfPage="Yes" DialogueBottom="(MORE)" DialogueTop="(CONT'D)" TopOfNext="Yes"/>)x"
      R"x(<SceneBreaks ContinuedNumber="No" SceneBottom="(CONTINUED)" SceneBottomOfPage="No" SceneTop="CONTINUED:" SceneTopOfNext="No"/></MoresAndContinueds>)x");
  EXPECT_EQ(
      xml_compact_text(write_scene_number_options(settings, std::nullopt)),
      R"(<SceneNumberOptions LeftLocation="0.75" NumberScheme="1A" RightLocation="7.38" ShowNumbersOnLeft="Yes" ShowNumbersOnRight="Yes"/>)");
  // Holds an ampersand and angle brackets so that the check below also covers escaping of text
  // content.
  settings.watermark = "DRAFT & <co>";
  EXPECT_EQ(
      xml_compact_text(write_watermarking(settings, std::nullopt)),
      R"(<Watermarking Opacity="70" Position="Diagonal Descending"><DynamicContent><Paragraph Alignment="Left" FirstIndent="0.00" Leading="Regular" LeftIndent="0.00" RightIndent="1.39" SpaceBefore="0" Spacing="1" StartsNewPage="No">)"
      R"(<Text AdornmentStyle="0" Font="Courier Final Draft" RevisionID="0" Size="12" Style="">DRAFT &amp; &lt;co&gt;</Text></Paragraph></DynamicContent></Watermarking>)");

  settings.page_size = core::PageSize::a4;
  // Top and bottom come first and are written in points: 1.25 * 72 = 90, and 0.3125 * 72 = 22.5,
  // which rounds up to 23. The two 0.5 values give 36 for header and footer.
  settings.margins = {1.25, 0.3125, 0.5, 0.5};
  settings.whole_sentences = false;
  settings.continuations.split_speeches = false;
  settings.scene_number_display.left_position = 0.5;
  // TopMargin is overwritten and the unknown Z stays. Only the first PageSize is patched, keeping
  // its order of Width before Height; the second, empty one is left alone.
  EXPECT_EQ(
      xml_compact_text(write_page_layout(
          settings,
          parsed(
              R"(<PageLayout Z="1" TopMargin="0"><PageSize Width="1" Height="2"/><PageSize/></PageLayout>)"))),
      R"(<PageLayout BottomMargin="23" BreakDialogueAndActionAtSentences="No" FooterMargin="36" HeaderMargin="36" TopMargin="90" Z="1"><PageSize Width="8.27" Height="11.69"/><PageSize/></PageLayout>)");
  // Turning off split_speeches sets both BottomOfPage and TopOfNext to "No" but leaves the
  // automatic continueds on. The kept DialogueBreaks gains the flags without the (MORE) and
  // (CONT'D) texts, and no SceneBreaks is created.
  EXPECT_EQ(
      xml_compact_text(write_mores_and_continueds(
          settings, parsed(R"(<MoresAndContinueds Q="1"><DialogueBreaks/></MoresAndContinueds>)"))),
      R"(<MoresAndContinueds Q="1"><DialogueBreaks AutomaticCharacterContinueds="Yes" BottomOfPage="No" TopOfNext="No"/></MoresAndContinueds>)");
  EXPECT_EQ(xml_attribute(write_scene_number_options(settings, std::nullopt), "LeftLocation"),
            "0.50");
  settings.watermark = "NEW";
  // The new text goes into the first Text of the first Paragraph, which keeps its own font. The
  // second Text and the second Paragraph are dropped, since they would still show the old
  // watermark, while DynamicLabel, K and Other stay.
  EXPECT_EQ(
      xml_compact_text(write_watermarking(
          settings,
          parsed(
              R"(<Watermarking Opacity="5"><DynamicContent K="1"><Paragraph A="1"><Text Font="F">old</Text><DynamicLabel/><Text>x</Text></Paragraph><Paragraph/></DynamicContent><Other/></Watermarking>)"))),
      R"(<Watermarking Opacity="5"><DynamicContent K="1"><Paragraph A="1"><Text Font="F">NEW</Text><DynamicLabel/></Paragraph></DynamicContent><Other/></Watermarking>)");
  // With no DynamicContent to patch, a new one is put in front of Other. The first 42 characters
  // reach just into the new Paragraph, which is enough to show the order.
  EXPECT_EQ(xml_compact_text(
                write_watermarking(settings, parsed("<Watermarking><Other/></Watermarking>")))
                .substr(0, 42),
            "<Watermarking><DynamicContent><Paragraph A");
}

}  // namespace
}  // namespace brevane::fdx
