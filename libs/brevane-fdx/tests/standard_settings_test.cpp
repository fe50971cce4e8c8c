/*
 * Checks how importing an FDX file turns its settings sections into document settings, and what
 * stands in for sections the file leaves out. The tests build a small FinalDraft document from XML
 * snippets, import it, and read the settings back directly, through the resolved element formats
 * or through pagination. The layout test imports one body twice, once with a single
 * ElementSettings entry and once with the full list from a fixture, so any difference in formats
 * or page count can only come from the settings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "brevane/fdx/export_driver.hpp"
#include "brevane/fdx/fdx_import.hpp"
#include "brevane/pagination/paginate.hpp"
#include "fdx_values.hpp"

namespace brevane::fdx {
namespace {

using core::ElementType;

// The body goes inside Content and the sections follow it as siblings under the root. The check is
// an EXPECT because gtest's ASSERT macros return without a value, which a function returning an
// import cannot do.
FdxImport import_sections(const std::string& sections, const std::string& body) {
  auto imported = import_fdx_document(
      "<FinalDraft><Content>" + body + "</Content>" + sections + "</FinalDraft>", "T");
  EXPECT_TRUE(imported);
  return std::move(imported).value();
}

// Type and text are pasted in unescaped, so callers must pass text that is already valid XML: a
// bare "&" would make the whole import fail.
std::string paragraph(std::string_view type, std::string_view text) {
  return "<Paragraph Type=\"" + std::string(type) + "\"><Text>" + std::string(text) +
         "</Text></Paragraph>";
}

TEST(FdxFlags, TrueAndFalseCountLikeYesAndNo) {
  // Matching is exact: "true" in lower case and " True" with a leading space both count as off, as
  // do an empty value and a missing attribute.
  const std::pair<std::optional<std::string_view>, bool> values[] = {
      {"Yes", true},   {"True", true},   {"No", false}, {"False", false},      {"yes", false},
      {"true", false}, {" True", false}, {"", false},   {std::nullopt, false},
  };
  // The "-" in the message tells a missing attribute apart from an empty one.
  for (const auto& [value, on] : values) EXPECT_EQ(fdx_flag_on(value), on) << value.value_or("-");

  // Each reader of a flag, fed "True" and "False".
  struct Reader {
    const char* id;
    // A plain function pointer is enough here because these lambdas capture nothing, while the
    // read lambdas capture the settings helper and so need std::function.
    std::string (*xml)(std::string_view value);
    std::function<bool(const FdxImport&)> read;
  };
  // The return type is spelled out because a lambda would otherwise deduce a plain value and copy
  // the settings. The reference points into the import, which has to outlive its use.
  const auto settings = [](const FdxImport& i) -> const core::DocumentSettings& {
    return i.document.project.settings;
  };
  const Reader readers[] = {
      {"whole sentences",
       [](std::string_view v) {
         return "<PageLayout BreakDialogueAndActionAtSentences=\"" + std::string(v) + "\"/>";
       },
       [&](const FdxImport& i) { return settings(i).whole_sentences; }},
      {"right scene numbers",
       [](std::string_view v) {
         return "<SceneNumberOptions ShowNumbersOnRight=\"" + std::string(v) + "\"/>";
       },
       [&](const FdxImport& i) { return settings(i).scene_number_display.right; }},
      {"returning speaker",
       [](std::string_view v) {
         return "<MoresAndContinueds><DialogueBreaks AutomaticCharacterContinueds=\"" +
                std::string(v) + "\"/></MoresAndContinueds>";
       },
       [&](const FdxImport& i) { return settings(i).continuations.returning_speaker; }},
      {"split scenes",
       [](std::string_view v) {
         return "<MoresAndContinueds><SceneBreaks SceneTopOfNext=\"" + std::string(v) +
                "\"/></MoresAndContinueds>";
       },
       [&](const FdxImport& i) { return settings(i).continuations.split_scenes; }},
      {"type starts a page",
       [](std::string_view v) {
         return "<ElementSettings Type=\"Action\"><ParagraphSpec StartsNewPage=\"" +
                std::string(v) + "\"/></ElementSettings>";
       },
       [&](const FdxImport& i) {
         // The flag belongs to an element type, so it is read from the format resolved for Action,
         // where the file's own settings are already combined with the defaults for the page size.
         return core::resolve_element_format(settings(i).page_size, settings(i).element_formats,
                                             ElementType::action)
             .starts_new_page;
       }},
  };
  for (const Reader& reader : readers) {
    // Both values are needed: with one alone, a setting whose default happens to match would pass
    // even if its attribute were never read.
    for (const auto& [value, on] : {std::pair{"True", true}, {"False", false}}) {
      EXPECT_EQ(reader.read(import_sections(reader.xml(value), "")), on)
          << reader.id << " " << value;
    }
  }
  // The same flag on a single paragraph ends up on that element and not in the settings of its
  // type.
  const FdxImport page = import_sections(
      "", "<Paragraph Type=\"Action\" StartsNewPage=\"True\"><Text>A</Text></Paragraph>");
  EXPECT_TRUE(page.document.project.elements[0].starts_new_page);
}

std::string standard_letter_settings() {
  std::ifstream in(std::filesystem::path(BREVANE_FIXTURES_DIR) / ".." / "fdx" /
                   "standard-letter-settings.xml");
  std::stringstream text;
  text << in.rdbuf();
  // A fixture that cannot be opened yields an empty string. The "complete" file would then carry
  // no settings at all, and the comparison would prove nothing.
  EXPECT_FALSE(text.str().empty());
  return text.str();
}

// About ten pages of scenes that end in a transition.
std::string ten_page_body() {
  std::string body;
  // Each scene adds eight paragraphs, 320 in all, including two cues and a transition, the types
  // whose gaps the layout test measures.
  for (int scene = 0; scene < 40; ++scene) {
    body += paragraph("Scene Heading", "INT. ROOM " + std::to_string(scene) + " - DAY");
    body += paragraph("Action", "Rain beats on the window. Nobody moves for a long while.");
    body += paragraph("Character", "ANNA");
    body += paragraph("Dialogue", "We wait until it stops, then we go.");
    body += paragraph("Character", "BEN");
    body += paragraph("Parenthetical", "(quietly)");
    body += paragraph("Dialogue", "It never stops.");
    body += paragraph("Transition", "CUT TO:");
  }
  return body;
}

// Rows left blank above the first line of each element of `type`.
std::vector<std::uint32_t> blank_rows_before(const pagination::PaginatedScript& pages,
                                             const std::vector<core::ScreenplayElement>& elements,
                                             ElementType type) {
  std::vector<std::uint32_t> gaps;
  for (const auto& page : pages.pages) {
    // Starts afresh on each page, so the first text line of a page is never measured: there is no
    // line above it to count from.
    const pagination::PageLine* previous = nullptr;
    for (const pagination::PageLine& line : page) {
      if (line.kind != pagination::PageLineKind::text) continue;
      if (previous && line.line == 0 && elements[line.element].type == type) {
        // With the previous text on row 10 and this one on row 12, the gap is 12 - 10 - 1 = 1. The
        // numbers are unsigned, so rows must increase down the page.
        gaps.push_back(line.row - previous->row - 1);
      }
      previous = &line;
    }
  }
  return gaps;
}

TEST(FdxStandardSettings, FileWithoutThemIsLaidOutAsTheCompleteFile) {
  // One entry is present on purpose: having some ElementSettings must not keep the types that are
  // not listed from getting their standard values.
  const std::string heading_only =
      R"(<ElementSettings Type="Scene Heading"><FontSpec Style="AllCaps"/><ParagraphSpec Alignment="Left" LeftIndent="1.50" RightIndent="7.50" SpaceBefore="24" StartsNewPage="No"/><Behavior ReturnKey="Action"/></ElementSettings>)";
  const FdxImport partial = import_sections(heading_only, ten_page_body());
  const FdxImport complete = import_sections(standard_letter_settings(), ten_page_body());
  // Filling in the missing settings is not reported to the user as something changed or kept.
  EXPECT_TRUE(partial.report.changed.empty());
  EXPECT_TRUE(partial.report.kept.empty());
  const core::Project& a = partial.document.project;
  const core::Project& b = complete.document.project;
  // Resolved formats are compared, not the stored overrides, so the two imports may store
  // different things as long as each type ends up formatted alike.
  for (const ElementType type : core::all_element_types) {
    EXPECT_EQ(core::resolve_element_format(a.settings.page_size, a.settings.element_formats, type),
              core::resolve_element_format(b.settings.page_size, b.settings.element_formats, type))
        << core::element_type_name(type);
  }
  EXPECT_EQ(a.settings.whole_sentences, b.settings.whole_sentences);

  const auto pages_a = pagination::paginate(a.elements, a.settings);
  const auto pages_b = pagination::paginate(b.elements, b.settings);
  // Guards the comparison below: with a body that fits on one page, equal page counts would say
  // little about the layout.
  EXPECT_GE(pages_b.pages.size(), 10u);
  EXPECT_EQ(pages_a.pages.size(), pages_b.pages.size());
  for (const ElementType type : {ElementType::character, ElementType::transition}) {
    const auto gaps = blank_rows_before(pages_a, a.elements, type);
    // Without this, an empty list would let the loop below pass without checking a single gap.
    ASSERT_FALSE(gaps.empty());
    for (const std::uint32_t gap : gaps) EXPECT_EQ(gap, 1u) << core::element_type_name(type);
  }

  // The export writes the standard values out.
  const std::string exported = export_fdx_document(partial.document).text;
  // The heading entry in the partial file has 1.50, 7.50 and 24, so a match on these three values
  // cannot have been copied from it.
  EXPECT_NE(exported.find(R"(LeftIndent="3.50" RightIndent="7.25" SpaceBefore="12")"),
            std::string::npos);
}

TEST(FdxStandardSettings, FollowThePageSizeAndYieldToTheFile) {
  struct Case {
    const char* id;
    std::string sections;
    ElementType type;
    // Unset here and in space_before means the built-in default for that type and page size, so a
    // row spells out only the values that matter to it.
    std::optional<double> left_indent;
    std::optional<std::uint32_t> space_before;
  };
  // The first row says nothing about the cue and expects one blank row. The last asks for 24 and
  // expects the built-in spacing, and its indent of 3.70 is taken as given, so the file's own
  // entry wins over the standard one.
  const Case cases[] = {
      {"letter cue", "", ElementType::character, std::nullopt, 1},
      {"a4 cue", R"(<PageLayout><PageSize Width="8.26" Height="11.69"/></PageLayout>)",
       ElementType::character, 3.75, 1},
      {"a4 action", R"(<PageLayout><PageSize Width="8.26" Height="11.69"/></PageLayout>)",
       ElementType::action, 1.25, std::nullopt},
      {"the file's own cue",
       R"(<ElementSettings Type="Character"><ParagraphSpec LeftIndent="3.70" RightIndent="7.25" SpaceBefore="24"/></ElementSettings>)",
       ElementType::character, 3.7, std::nullopt},
  };
  for (const Case& c : cases) {
    const core::DocumentSettings settings =
        import_sections(c.sections, "").document.project.settings;
    const core::ResolvedElementFormat format =
        core::resolve_element_format(settings.page_size, settings.element_formats, c.type);
    // Uses the imported page size, so that the A4 rows are compared with A4 defaults.
    const auto built_in = core::default_element_format(c.type, settings.page_size);
    EXPECT_EQ(format.left_indent, c.left_indent.value_or(built_in.left_indent)) << c.id;
    EXPECT_EQ(format.space_before, c.space_before.value_or(built_in.space_before)) << c.id;
  }
}

}  // namespace
}  // namespace brevane::fdx
