/*
 * Tests how layout sections of an FDX document become document settings: header and footer bands,
 * continuations, watermark, cast order and revision passes. Header and footer cases run from a
 * table, each through a full import, and the other tests read several sections from one document.
 * Script text matters just for revisions, where the marks in the body decide which passes must
 * exist. What Brevane drops or changes is checked through the report, along with the defaults that
 * stay in force when a section says nothing usable.
 */
#include <gtest/gtest.h>

#include "brevane/fdx/fdx_import.hpp"
#include "brevane/format/validation.hpp"

namespace brevane::fdx {
namespace {

// Sections come first here because most tests need no script text. The result is validated as
// well, so settings with broken limits or references fail even where a test does not look at them.
FdxImport import_file(const std::string& sections, const std::string& body = "") {
  auto imported = import_fdx_document(
      "<FinalDraft><Content>" + body + "</Content>" + sections + "</FinalDraft>", "T");
  EXPECT_TRUE(imported);
  auto valid = format::validate_document(imported->document);
  EXPECT_TRUE(valid) << (valid ? "" : format::message(valid.error()));
  return std::move(imported).value();
}

// Visibility and first-page attributes are left to the caller, as their absence is part of what
// the cases test.
std::string bands(const std::string& attributes, const std::string& header,
                  const std::string& footer) {
  return "<HeaderAndFooter " + attributes + "><Header>" + header + "</Header><Footer>" + footer +
         "</Footer></HeaderAndFooter>";
}

TEST(HeaderFooterImport, FillsSlotsAndTakesThePageNumber) {
  struct Band {
    std::string left, center, right;
    // Stays false for a band that is not imported. A visible band without a first-page attribute
    // is expected to show on page one, hence the explicit true in the table.
    bool first_page = false;
  };
  struct Case {
    const char* id;
    std::string xml;
    Band header;
    Band footer;
    // True when a page number standing alone was lifted out of its slot into the page number
    // settings; the slot is then expected to be empty.
    bool page_numbers;
    // Position and style keep their defaults, top_right and period, where no number is lifted out.
    core::PageNumberPosition position;
    core::PageNumberStyle style;
    // Follows from FooterFirstPage="No" on the band whose number was taken.
    bool skip_first;
    // Dropping a Revision label is not reported, whereas the case with an unknown label, a second
    // paragraph and a cut slot is.
    bool reported;
  };
  using P = core::PageNumberPosition;
  using S = core::PageNumberStyle;
  const std::string page = R"(<DynamicLabel Type="Page #"/>)";
  // A tab moves to the next slot only where tab stops exist; otherwise it turns into three blanks
  // and everything shares one slot. If both bands hold a page number, the header's is taken and
  // the footer keeps "{page}" as text. A number with "Page " before it and a full stop after it
  // stays text too. Slots are cut at 100 characters, so 101 letters lose one.
  const Case cases[] = {
      {"centred page number, not on page one",
       bands(R"(FooterVisible="Yes" FooterFirstPage="No")", "",
             R"(<Paragraph Alignment="Center">)" + page + "</Paragraph>"),
       {},
       {},
       true,
       P::bottom_center,
       S::plain,
       true,
       false},
      {"tab stops place the segments",
       bands(
           R"(HeaderVisible="Yes")",
           R"(<Paragraph><Tabstops><Tabstop Type="Center"/><Tabstop Type="Right"/></Tabstops><Text>A&#9;B&#9;C</Text></Paragraph>)",
           ""),
       {"A", "B", "C", true},
       {},
       false,
       P::top_right,
       S::period,
       false,
       false},
      {"no tab stops: one slot, line breaks made blanks",
       bands(R"(HeaderVisible="Yes")", "<Paragraph><Text>A&#9;B&#10;x&#9;C</Text></Paragraph>", ""),
       {"A   B x   C", "", "", true},
       {},
       false,
       P::top_right,
       S::period,
       false,
       false},
      {"header wins; revision label dropped; footer keeps its page",
       bands(
           R"(HeaderVisible="Yes" FooterVisible="Yes")",
           R"(<Paragraph><DynamicLabel Type="Revision"/><Tabstops><Tabstop Type="Right"/></Tabstops><Text>&#9;</Text>)" +
               page + "<Text>.</Text></Paragraph>",
           R"(<Paragraph Alignment="Center">)" + page + "</Paragraph>"),
       {},
       {"", "{page}", "", true},
       true,
       P::top_right,
       S::period,
       false,
       false},
      {"invisible header, unknown label, second paragraph, long slot",
       bands(R"(HeaderVisible="No" FooterVisible="Yes")", "<Paragraph><Text>x</Text></Paragraph>",
             R"(<Paragraph><DynamicLabel Type="Date"/><Text>)" + std::string(101, 'a') +
                 "</Text></Paragraph><Paragraph><Text> </Text></Paragraph>"),
       {},
       {std::string(100, 'a'), "", "", true},
       false,
       P::top_right,
       S::period,
       false,
       true},
      {"word form with a full stop stays text",
       bands(R"(HeaderVisible="Yes")",
             "<Paragraph Alignment=\"Right\"><Text>Page </Text>" + page +
                 "<Text>.</Text></Paragraph>",
             ""),
       {"", "", "Page {page}.", true},
       {},
       false,
       P::top_right,
       S::period,
       false,
       false},
  };
  for (const Case& c : cases) {
    const FdxImport result = import_file(c.xml);
    const core::DocumentSettings& s = result.document.project.settings;
    // std::tie compares the four fields as one tuple, so the local Band need not share a type with
    // the settings.
    EXPECT_EQ(std::tie(s.header.left, s.header.center, s.header.right, s.header.first_page),
              std::tie(c.header.left, c.header.center, c.header.right, c.header.first_page))
        << c.id;
    EXPECT_EQ(std::tie(s.footer.left, s.footer.center, s.footer.right, s.footer.first_page),
              std::tie(c.footer.left, c.footer.center, c.footer.right, c.footer.first_page))
        << c.id;
    EXPECT_EQ(s.page_numbers, c.page_numbers) << c.id;
    EXPECT_EQ(s.page_number_format.position, c.position) << c.id;
    EXPECT_EQ(s.page_number_format.style, c.style) << c.id;
    EXPECT_EQ(s.skip_first_page_number, c.skip_first) << c.id;
    const bool reported = std::find(result.report.kept.begin(), result.report.kept.end(),
                                    "Header and footer") != result.report.kept.end();
    EXPECT_EQ(reported, c.reported) << c.id;
  }
}

TEST(OptionsImport, ReadsContinuationsWatermarkAndCastOrder) {
  // The single "No" gives the single false continuation. The watermark comes from the paragraphs,
  // not the Text attribute: they are joined by a blank, runs of white space shrink to one, AllCaps
  // is applied and the control character vanishes.
  const FdxImport read = import_file(
      R"(<MoresAndContinueds><DialogueBreaks AutomaticCharacterContinueds="No" BottomOfPage="Yes"/><SceneBreaks SceneTopOfNext="Yes"/></MoresAndContinueds>)"
      R"(<Watermarking Text="ignored"><DynamicContent><Paragraph><Text>draft   copy&#10;</Text></Paragraph><Paragraph><Text Style="AllCaps">do&#1;not</Text></Paragraph></DynamicContent></Watermarking>)"
      R"(<CastList SortOption="Most Speeches"/>)");
  const core::DocumentSettings& s = read.document.project.settings;
  EXPECT_EQ(s.continuations, (core::Continuations{false, true, true}));
  EXPECT_EQ(s.watermark, "draft copy DONOT");
  EXPECT_EQ(s.cast_list_order, core::CastListOrder::speeches);

  // At 81 letters the watermark is left off whole, unlike a header slot, which is cut, and the
  // loss is listed under changed rather than kept.
  const FdxImport long_mark = import_file(
      "<Watermarking><DynamicContent><Paragraph><Text>" + std::string(81, 'w') +
      R"(</Text></Paragraph></DynamicContent></Watermarking><CastList SortOption="alphabetical"/>)");
  EXPECT_EQ(long_mark.document.project.settings.watermark, "");
  EXPECT_EQ(
      long_mark.report.changed,
      std::vector<std::string>{"The watermark text is too long for Brevane and is left off."});
  // The lower-case option leads to order of appearance instead of failing the import.
  EXPECT_EQ(long_mark.document.project.settings.cast_list_order, core::CastListOrder::appearance);
}

TEST(RevisionsImport, BuildsThePassesTheMarksNeed) {
  // The marks name passes 4, 3, 1 and 2 out of order, and pass 4 has no Revision entry, so the
  // importer has to sort the passes and supply one itself.
  const std::string marked =
      R"(<Paragraph Type="Action"><Text RevisionID="4">a</Text><Text RevisionID="3">b</Text><Text RevisionID="1">c</Text><Text RevisionID="2">d</Text></Paragraph>)";
  const FdxImport result = import_file(
      R"(<Revisions RevisionMode="Yes" ActiveSet="2" RevisionsShown="Active" ShowPageColor="Yes">)"
      R"x(<Revision ID="3" Name="Pink Rev." Mark="&#9;"/><Revision ID=" +1 " Name="Blue Rev. (3/4/2024)" Mark="&#233;" PageColor="#0000FFFF0000"/>)x"
      R"x(<Revision ID="2" Name="Odd&#1;Name (1/2/2024)"/><Revision ID="3" Name="Twice"/><Revision ID="-5"/><Revision ID="9" Name="Unwanted"/></Revisions>)x",
      marked);
  const core::Revisions& r = result.document.project.settings.revisions;
  // Passes 1 to 4 are all used by the text. The second entry with ID 3, the negative ID and pass
  // 9, which no text uses, add nothing.
  ASSERT_EQ(r.sets.size(), 4u);
  EXPECT_EQ(r.sets[0].id, 1u);
  EXPECT_EQ(r.sets[0].mark, "\u00E9");
  // The date in the name is read as month and day, and gives the issue date for a pass that is not
  // the active one.
  EXPECT_EQ(r.sets[0].issued, "2024-03-04");
  EXPECT_EQ(r.sets[0].page_color, "#00ff00");
  EXPECT_EQ(r.sets[1].name, "OddName");
  EXPECT_EQ(r.sets[1].color, "#6b7280");
  // Pass 2 is the ActiveSet, so its date says when it started and issued stays empty.
  EXPECT_EQ(r.sets[1].started, "2024-01-02");
  EXPECT_FALSE(r.sets[1].issued);
  EXPECT_EQ(r.sets[2].name, "Pink Rev.");
  // A mark made of a tab cannot be shown, so the asterisk takes its place; the accented letter of
  // pass 1 is kept.
  EXPECT_EQ(r.sets[2].mark, "*");
  EXPECT_EQ(r.sets[3].id, 4u);
  // A pass known only from marks gets a default name and mark, and no dates.
  EXPECT_EQ(r.sets[3].name, "Green Rev.");
  EXPECT_EQ(r.sets[3].mark, "*");
  EXPECT_FALSE(r.sets[3].started || r.sets[3].issued);
  EXPECT_EQ(r.current, 2u);
  EXPECT_TRUE(r.mode);
  EXPECT_EQ(r.preset, core::RevisionPreset::final_draft);
  EXPECT_EQ(r.shown, core::RevisionsShown::active);
  EXPECT_TRUE(r.print_page_color);

  // Without Revisions the settings keep their defaults, but marked text
  // still gets its passes, so every mark names one.
  const core::Revisions none = import_file("", marked).document.project.settings.revisions;
  EXPECT_EQ(none.preset, core::RevisionPreset::wga);
  EXPECT_FALSE(none.current);
  // The four passes come from the marks alone, using default names.
  ASSERT_EQ(none.sets.size(), 4u);
  EXPECT_EQ(none.sets[0].name, "Blue Rev.");
  // With no marked text and revision mode off, the listed pass is not created, even though
  // ActiveSet names it.
  const core::Revisions off =
      import_file(
          R"(<Revisions RevisionMode="No" ActiveSet="2"><Revision ID="2" Name="Blue Rev."/></Revisions>)")
          .document.project.settings.revisions;
  EXPECT_TRUE(off.sets.empty());
  EXPECT_FALSE(off.mode);
}

}  // namespace
}  // namespace brevane::fdx
