/*
 * Exercises the export of everything around the script's paragraphs: pictures, title page, header
 * and footer, revisions, notes, cast, beats and tags. Most tests build a small document, call one
 * section writer without a kept section, and then call it again with one, to show which attributes
 * and children survive and where new ones are added. Helpers parse the kept XML and pick out
 * children and attributes of the result. Two tests depend on earlier steps: notes need a table of
 * text positions, and tag data needs a registry filled with the tagged runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brevane/core/unicode_text.hpp"
#include "brevane/fdx/export_driver.hpp"
#include "brevane/fdx/fdx_round_trip.hpp"
#include "brevane/fdx/import_images.hpp"
#include "brevane/fdx/xml_reader.hpp"
#include "export/export_cast.hpp"
#include "export/export_content.hpp"
#include "export/export_header_footer.hpp"
#include "export/export_images.hpp"
#include "export/export_list_items.hpp"
#include "export/export_revisions.hpp"
#include "export/export_script_notes.hpp"
#include "export/export_story_map.hpp"
#include "export/export_tag_data.hpp"
#include "export/export_title_page.hpp"

namespace brevane::fdx {
namespace {

using core::ElementType;

// The number goes into the last byte, so only 0 to 255 give distinct ids. The 0x40 and 0x80 bytes
// give the value the version and variant bits of a random UUID.
core::Uuid id(int n) {
  core::Uuid uuid;
  uuid.bytes[15] = static_cast<std::uint8_t>(n);
  uuid.bytes[6] = 0x40;
  uuid.bytes[8] = 0x80;
  return uuid;
}

// Ids count from 1, so id(2) is the second element. The first text becomes a scene heading and the
// rest become action.
core::BrevaneDocument script(std::vector<std::string> texts) {
  core::BrevaneDocument document;
  for (std::size_t n = 0; n < texts.size(); ++n) {
    core::ScreenplayElement element;
    element.id = id(static_cast<int>(n + 1));
    element.type = n == 0 ? ElementType::scene_heading : ElementType::action;
    element.text = texts[n];
    document.project.elements.push_back(std::move(element));
  }
  return document;
}

XmlElement xml(std::string_view text) {
  // The check is EXPECT because gtest's ASSERT macros can't be used in a function that returns a
  // value. A bad literal is reported and the test goes on with an empty element.
  auto parsed = parse_xml_document(text);
  EXPECT_TRUE(parsed) << text;
  return parsed ? std::move(parsed).value() : XmlElement{};
}

// The pointers reach into `parent`, which must outlive them. Text nodes are skipped, and an empty
// name takes every child element.
std::vector<const XmlElement*> children(const XmlElement& parent, std::string_view name = {}) {
  std::vector<const XmlElement*> found;
  for (const XmlNode& node : parent.children) {
    if (node.is_element() && (name.empty() || node.element->name == name))
      found.push_back(node.element.get());
  }
  return found;
}

// A missing attribute gives a marker text, so it can be told from one that is present but empty.
std::string attribute(const XmlElement& element, std::string_view name) {
  return std::string(xml_attribute(element, name).value_or("<none>"));
}

// The data is expected as base64 text. The media type says PNG whatever the data holds, which lets
// a test pass in something else.
core::EmbeddedImage picture(const core::Uuid& uuid, std::string data, std::string name = {}) {
  core::EmbeddedImage image;
  image.id = uuid;
  image.media_type = "image/png";
  image.data = std::move(data);
  image.pixel_width = 2;
  image.pixel_height = 3;
  image.name = std::move(name);
  return image;
}

// The smallest data the image sniffer takes for a PNG: signature and IHDR.
std::string png_bytes() {
  // The length is explicit because the literal contains zero bytes that would otherwise end it: 8
  // for the signature, 8 for the chunk's length and name, 13 for its contents. With five more
  // zeros the picture has 34 bytes, so its base64 form ends in padding.
  std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x02\0\0\0\x03\x08\x02\0\0\0", 29);
  return bytes + std::string(5, '\0');
}

TEST(FdxExportSections, LeftOutNamesResolvedNotesGroupsAndUnusablePictures) {
  core::BrevaneDocument document = script({"INT. HOUSE - DAY"});
  core::TovikNote note;
  note.resolved = true;
  // Three resolved notes still give a single entry in the list.
  document.project.notes = {note, note, note};
  document.project.beat_board.groups.resize(2);
  EXPECT_EQ(export_fdx_document(document).left_out,
            (std::vector<std::string>{"Resolved marks on TovikNotes (they go as open ScriptNotes)",
                                      "Beat Board groups"}));

  core::BrevaneDocument pictures = script({"INT. HOUSE - DAY", "A photo."});
  pictures.project.elements[1].image = core::ElementImage{id(50), 2, 1};
  // This is valid base64 with a PNG media type, so only a look at the decoded bytes can rule it
  // out.
  pictures.project.images.push_back(picture(id(50), encode_base64("not a picture")));
  const FdxExportOutput output = export_fdx_document(pictures);
  EXPECT_EQ(output.left_out,
            std::vector<std::string>{"Pictures whose data is not a PNG or JPEG image"});
  EXPECT_EQ(output.text.find("<Image "), std::string::npos);
}

// Four bytes are read lowest first as one number and written as five base 85 digits counted from
// "!". "abcd" is 1684234849, with the digits 32, 22, 42, 7 and 54, hence "A7K(W". In "frog" the
// last digit is 5, which would be "&", and "v" stands in for it. A group of zeros shrinks to "~".
// A short last group is filled with zeros and written in full: "abc" gives "!+TJH".
TEST(FdxExportSections, ImagesGoOutInBase85AndExtendAKeptSection) {
  const struct {
    std::string bytes;
    std::string text;
  } forms[] = {{"abcd", "A7K(W"},
               {"frog", "B5_gv"},
               {std::string("\0\0\0\0abc", 7), "~!+TJH"},
               {"", ""},
               {std::string("\0\0", 2), "~"}};
  for (const auto& form : forms) EXPECT_EQ(fdx_image_text(form.bytes), form.text) << form.text;

  const std::string png = png_bytes();
  // Of these five only the first two are written. The third isn't shown, the fourth has lost its
  // base64 padding and the fifth has a line break in its data.
  std::vector<core::EmbeddedImage> images = {
      picture(id(1), encode_base64(png), "a.png"), picture(id(2), encode_base64(png), "kept.png"),
      picture(id(3), encode_base64(png), "unshown.png"),
      picture(id(4), encode_base64(png).substr(0, encode_base64(png).find('=')), "unpadded.png"),
      picture(id(5), encode_base64(png) + "\n", "line break.png")};
  const std::vector<core::Uuid> shown = {id(1), id(2), id(4), id(5)};

  // Pictures that no element shows don't bring a section into being.
  EXPECT_FALSE(write_images(images, {}, std::nullopt));
  // The kept Id is in upper case, yet it still matches picture 2, which is therefore not added a
  // second time.
  const std::string kept_id = core::upper_case(core::format_uuid(id(2)));
  const auto section =
      write_images(images, shown, xml("<Images><Image Id=\"" + kept_id + "\">~</Image></Images>"));
  ASSERT_TRUE(section);
  const auto written = children(*section);
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(attribute(*written[0], "Id"), kept_id);
  // Length is 36 for 34 bytes because the last group is filled up to four.
  EXPECT_EQ(xml_compact_text(*written[1]), "<Image Id=\"" + core::format_uuid(id(1)) +
                                               "\" Length=\"36\" Path=\"a.png\">" +
                                               fdx_image_text(png) + "</Image>");
  // Decoding may return the filling zeros as well, so only the picture's own length is compared.
  EXPECT_EQ(decode_fdx_image_data(fdx_image_text(png)).value_or("").substr(0, png.size()), png);
}

TEST(FdxExportSections, TitlePageFieldsLieOnTheTypedGrid) {
  core::BrevaneDocument document = script({"INT. HOUSE - DAY"});
  core::TitlePage& page = document.project.title_page;
  page.title = "Big Fish";
  page.credit = "written by";
  page.authors = {"Ann Lee"};
  page.contact = "Agency\nPhone";
  page.date = "Draft";
  const XmlElement section = write_title_page(document, std::nullopt);
  // The checked at() makes a missing element throw and fail the test, where plain indexing would
  // be undefined.
  const auto paragraphs = children(*children(section, "Content").at(0), "Paragraph");
  ASSERT_EQ(paragraphs.size(), 5u);
  const struct {
    const char* alignment;
    const char* left;
    const char* space;
    // The title is put in capitals. The date shares the last contact line, after a tab. At 12
    // points a line, the 588 points of space and five lines come to 648 points, or nine inches.
    const char* text;
  } expected[] = {{"Center", "1.25", "216", "BIG FISH"},
                  {"Center", "1.25", "36", "written by"},
                  {"Center", "1.25", "12", "Ann Lee"},
                  {"Left", "1.00", "324", "Agency"},
                  {"Left", "1.00", "0", "Phone\tDraft"}};
  for (std::size_t n = 0; n < 5; ++n) {
    const XmlElement& paragraph = *paragraphs[n];
    EXPECT_EQ(attribute(paragraph, "Alignment"), expected[n].alignment) << n;
    EXPECT_EQ(attribute(paragraph, "LeftIndent"), expected[n].left) << n;
    EXPECT_EQ(attribute(paragraph, "SpaceBefore"), expected[n].space) << n;
    EXPECT_EQ(children(paragraph, "Text").at(0)->children.at(0).text, expected[n].text) << n;
  }
  // The right-aligned stop is what carries the date to the right edge of the line it shares.
  EXPECT_EQ(xml_compact_text(*children(*paragraphs[4], "Tabstops").at(0)),
            R"(<Tabstops><Tabstop Position="7.50" Type="Right"/></Tabstops>)");

  // A kept title page keeps what is not its Content.
  const XmlElement patched =
      write_title_page(document, xml(R"(<TitlePage X="1"><Content/><Other/></TitlePage>)"));
  EXPECT_EQ(attribute(patched, "X"), "1");
  ASSERT_EQ(children(patched).size(), 2u);
  // The kept Content is refilled where it stood, ahead of Other, and isn't joined by a second one.
  EXPECT_EQ(children(*children(patched).at(0)).size(), 5u);
  EXPECT_EQ(children(patched).at(1)->name, "Other");
}

TEST(FdxExportSections, HeaderAndFooterFoldInPageNumbersAndLabels) {
  core::BrevaneDocument document = script({"INT. HOUSE - DAY"});
  core::DocumentSettings& settings = document.project.settings;
  settings.page_numbers = true;
  // Covers three cases at once: the outer spaces are trimmed, the unknown {pages} stays as typed,
  // and in "{{page}" the first brace is plain text before a page label.
  settings.footer.center = "  {title} {pages} {{page}  ";
  // A blank metadata title counts as missing, so {title} falls back to the title page's "Fish".
  document.project.metadata.title = "  ";
  document.project.title_page.title = "Fish";
  const XmlElement section = write_header_and_footer(document, std::nullopt);
  // Copying the name and attributes without the children limits this comparison to the section's
  // own tag.
  EXPECT_EQ(
      xml_compact_text(XmlElement{section.name, section.attributes, {}}),
      R"(<HeaderAndFooter FooterFirstPage="No" FooterVisible="Yes" HeaderFirstPage="Yes" HeaderVisible="Yes" StartingPage="1"/>)");
  const std::string font =
      R"(AdornmentStyle="0" Font="Courier Final Draft" RevisionID="0" Size="12" Style="")";
  const std::string stops =
      R"(<Tabstops><Tabstop Position="4.50" Type="Center"/><Tabstop Position="7.50" Type="Right"/></Tabstops>)";
  // Joins the children of the band's first paragraph, tab stops included, so that their order is
  // checked too.
  const auto band = [&](std::string_view name) {
    std::string runs;
    for (const XmlElement* run : children(*children(*children(section, name).at(0)).at(0))) {
      runs += xml_compact_text(*run);
    }
    return runs;
  };
  // Two tabs pass the empty left and centre parts to reach the right stop. The footer below needs
  // just one, as nothing follows its centre.
  EXPECT_EQ(band("Header"), "<Text " + font + ">\t</Text><Text " + font +
                                ">\t</Text><DynamicLabel " + font + R"( Type="Page #"/><Text )" +
                                font + ">.</Text>" + stops);
  EXPECT_EQ(band("Footer"), "<Text " + font + ">\t</Text><Text " + font +
                                ">Fish {pages} {</Text><DynamicLabel " + font +
                                R"( Type="Page #"/>)" + stops);

  // `settings` refers into the document, so this changes the next export. A4 is about 0.23 inches
  // narrower than 8.5, and the centre moves by half of that, from 4.50 to 4.38.
  settings.page_size = core::PageSize::a4;
  EXPECT_NE(
      xml_compact_text(write_header_and_footer(document, std::nullopt)).find(R"(Position="4.38")"),
      std::string::npos);
}

TEST(FdxExportSections, RevisionsWriteSetsAndPatchKeptOnes) {
  core::Revisions revisions;
  revisions.mode = true;
  revisions.current = 1;
  core::RevisionSet blue;
  blue.id = 1;
  blue.name = "Blue Rev.";
  blue.page_color = "#a7c7e7";
  // This set has no issue date, so the start date goes into its name; the other set shows its
  // issue date.
  blue.started = "2024-01-10";
  core::RevisionSet pink;
  pink.id = 2;
  pink.name = "Pink Rev.";
  pink.issued = "2024-03-05";
  pink.mark = "#";
  revisions.sets = {blue, pink};
  // The raw strings need the longer delimiter because a name ending in a bracket and a quote would
  // close a plain one. Each colour byte is doubled, so a7 becomes A7A7, and a set without a colour
  // gets white.
  EXPECT_EQ(
      xml_compact_text(write_revisions(revisions, std::nullopt)),
      R"~(<Revisions ActiveSet="1" Location="7.75" RevisionMode="Yes" RevisionsShown="All" ShowPageColor="No">)~"
      R"~(<Revision FullRevision="No" ID="1" Mark="*" Name="Blue Rev. (01/10/24)" PageColor="#A7A7C7C7E7E7" Style=""/>)~"
      R"~(<Revision FullRevision="No" ID="2" Mark="#" Name="Pink Rev. (03/05/24)" PageColor="#FFFFFFFFFFFF" Style=""/>)~"
      "</Revisions>");

  revisions.shown = core::RevisionsShown::collated;
  revisions.sets = {pink};
  // A lambda, because the tree owns its children through unique pointers and can't be copied: each
  // call needs a freshly parsed one.
  const auto kept = [] {
    return xml(R"~(<Revisions RevisionsShown="Collated"><Revision ID="01" Name="Old"/>)~"
               R"~(<Revision Name="Pink Rev. (3/5/24)" ID="2" Mark="#" Color="#1"/></Revisions>)~");
  };
  // The kept name already means the same name and date, so "3/5/24" isn't rewritten as "03/05/24".
  // The revision that matches no set stays as it was.
  EXPECT_EQ(
      xml_compact_text(write_revisions(revisions, kept())),
      R"~(<Revisions ActiveSet="1" RevisionMode="Yes" RevisionsShown="Collated" ShowPageColor="No">)~"
      R"~(<Revision ID="01" Name="Old"/><Revision Color="#1" ID="2" Mark="#" Name="Pink Rev. (3/5/24)"/></Revisions>)~");
  revisions.sets[0].name = "2nd Pink Rev.";
  // There is no month 13, so the name gets the literal mm/dd/yy in place of a date.
  revisions.sets[0].issued = "2024-13-01";
  EXPECT_NE(xml_compact_text(write_revisions(revisions, kept()))
                .find(R"~(Name="2nd Pink Rev. (mm/dd/yy)")~"),
            std::string::npos);
}

json::JsonObject round_trip_with(std::string_view key, std::string text) {
  json::JsonObject round_trip;
  round_trip.insert_or_assign(std::string(key), json::JsonValue(std::move(text)));
  return round_trip;
}

TEST(FdxExportSections, ScriptNotesLieOnTheContentsUtf16Text) {
  core::BrevaneDocument document =
      script({"INT. HOUSE - DAY", "She waves at the window", "\xF0\x9F\x8E\xAC ok"});
  document.project.metadata.author = "  Ann  ";
  const auto note = [](int element, std::uint64_t from, std::uint64_t to, std::string text) {
    core::TovikNote made;
    made.id = id(90 + element);
    made.anchor = {{id(element), from}, {id(element), to}};
    made.text = std::move(text);
    return made;
  };
  // The last two are left out of the result: one range ends before it starts, and the other names
  // element 7, which the script doesn't have.
  document.project.notes = {note(2, 4, 9, "a\n\nb"), note(3, 1, 2, "x"), note(2, 9, 4, "backwards"),
                            note(7, 0, 1, "nowhere")};
  document.project.notes[0].color = "blue";
  json::JsonObject kept = round_trip_with("xml", R"(<ScriptNote Id="7" Zed="kept"/>)");
  document.project.notes[1].extra_fields = with_round_trip(nullptr, std::move(kept));
  json::JsonObject unplaced;
  // Notes that couldn't be placed travel as XML text and come out last. The 5 isn't text and is
  // passed over.
  unplaced.insert_or_assign("unplaced_notes",
                            json::JsonArray{json::JsonValue(R"(<ScriptNote Id="12"/>)"), 5});
  document.extra_fields = with_round_trip(nullptr, std::move(unplaced));
  ContentPositionIndex positions;
  for (std::size_t n = 0, at = 0; n < 3; ++n) {
    const std::string& text = document.project.elements[n].text;
    positions.emplace(document.project.elements[n].id, std::pair{at, text});
    // An element starts one past the end of the one before: 0, then 16 + 1 = 17, then 17 + 23 + 1
    // = 41. Byte sizes serve for the first two texts only because they are plain ASCII.
    at += (n == 2 ? 4 : text.size()) + 1;
  }

  // The time is passed in, which keeps the two date attributes fixed enough to compare.
  const XmlElement section = write_script_notes(
      document, xml("<ScriptNotes A=\"b\"><Old/></ScriptNotes>"), positions, "20240315T143022");
  EXPECT_EQ(attribute(section, "A"), "b");
  const auto notes = children(section);
  // The section's attributes survive but its old children don't: these are two placed notes and
  // the unplaced one.
  ASSERT_EQ(notes.size(), 3u);
  const std::string font = R"(AdornmentStyle="0" Font="Arial" RevisionID="0" Size="12" Style="")";
  // The tag is left open so that the expected text can end it either way: an empty line of the
  // note becomes a paragraph without a Text child.
  const std::string paragraph =
      R"(<Paragraph Alignment="Left" FirstIndent="0.00" Leading="Regular" LeftIndent="0.00" RightIndent="0.00" SpaceBefore="0" Spacing="1" StartsNewPage="No")";
  // The new Id is 13, one above the highest kept one, 12. The range is the element's start plus
  // the anchor: 17 + 4 = 21 and 17 + 9 = 26.
  EXPECT_EQ(
      xml_compact_text(*notes[0]),
      R"(<ScriptNote Color="#3F3F7F7FD0D0" DateModified="20240315T143022" DateTime="20240315T143022" Id="13" Name="" Range="21,26" RefId=")" +
          core::format_uuid(id(92)) + R"(" Type="" WriterName="Ann">)" + paragraph + "><Text " +
          font + ">a</Text></Paragraph>" + paragraph + "/>" + paragraph + "><Text " + font +
          ">b</Text></Paragraph></ScriptNote>");
  // A kept note without a signature counts as changed: its own Id stays.
  EXPECT_EQ(attribute(*notes[1], "Id"), "7");
  EXPECT_EQ(attribute(*notes[1], "Zed"), "kept");
  // Anchors count characters but ranges count UTF-16 units. The emoji is one character and two
  // units, so anchor 1 lands on 41 + 2 = 43.
  EXPECT_EQ(attribute(*notes[1], "Range"), "43,44");
  EXPECT_EQ(xml_compact_text(*notes[2]), R"(<ScriptNote Id="12"/>)");
}

TEST(FdxExportSections, CastPairsCharactersWithActorsByName) {
  const auto profile = [](std::string name, std::string actor) {
    core::CharacterProfile made;
    made.name = std::move(name);
    made.actor = std::move(actor);
    return made;
  };
  // Names match without regard to case or the amount of space. The first spelling is the one
  // written and the last actor that isn't blank wins, so "Old  man" gets Cy. A blank actor counts
  // as none, which leaves the nurse out.
  const std::vector<core::CharacterProfile> characters = {
      profile(" GUARD ", ""),  profile("Guard", " Bo "), profile("Old  man", "Al"),
      profile("NURSE", "   "), profile("old man", "Cy"), profile("MAYA", "Di")};
  EXPECT_EQ(
      xml_compact_text(write_cast_list(characters, std::nullopt)),
      R"(<Cast><Member Actor="Bo" Character="GUARD"/><Member Actor="Cy" Character="Old  man"/>)"
      R"(<Member Actor="Di" Character="MAYA"/></Cast>)");
  // Maya is matched to MAYA, keeps its spelling and gains the actor. Members without a character
  // stay, and new pairs follow all kept children.
  EXPECT_EQ(
      xml_compact_text(write_cast_list(
          characters,
          xml(R"(<Cast S="1"><Member Character="Maya" Z="z"/><Member Character="Gone" Actor="X"/><Other/></Cast>)"))),
      R"(<Cast S="1"><Member Character="Maya" Z="z" Actor="Di"/><Member Character="Gone" Actor="X"/><Other/>)"
      R"(<Member Actor="Bo" Character="GUARD"/><Member Actor="Cy" Character="Old  man"/></Cast>)");
}

TEST(FdxExportSections, BeatsCarryColoursTextsAndPageGoalsAndTheBoardsPlaceThem) {
  core::BrevaneDocument document = script({"INT. HOUSE - DAY"});
  core::BeatBoard& board = document.project.beat_board;
  const auto beat = [](int n, double x, double y) {
    core::Beat made;
    made.id = id(n);
    made.title = "Beat " + std::to_string(n);
    made.rect = {x, y, 200, 92};
    return made;
  };
  board.beats = {beat(1, -100, 0), beat(2, 300, 0), beat(3, -140.3, -0.2)};
  board.beats[0].color = "red";
  board.beats[0].body = "one\ntwo\n";
  board.connections = {{id(9), id(1), id(2), "", nullptr}};
  core::OutlineItem goal;
  goal.level = 2;
  // Runs from page 1 to 3.5. In the output pages count from zero, so Number is 0.000 and Length is
  // 3.5 - 1 = 2.500.
  goal.goal = core::PageGoal{1, 3.5};
  goal.beat_id = id(1);
  goal.element_id = id(1);
  document.project.outline = {goal};

  FdxExportContext context;
  // The context only points at the document, which must outlive both writers called below.
  context.document = &document;
  const XmlElement items = write_list_items(context, std::nullopt);
  const auto listed = children(items);
  // Three beats, followed by the connection as an item of its own.
  ASSERT_EQ(listed.size(), 4u);
  const std::string paragraph =
      R"(<Paragraph Alignment="Left" FirstIndent="0.00" Leading="Regular" LeftIndent="0.00" RightIndent="3.06" SpaceBefore="0" Spacing="1" StartsNewPage="No")";
  const std::string font = R"(AdornmentStyle="0" Font="Arial" RevisionID="0" Size="12" Style="")";
  EXPECT_EQ(
      xml_compact_text(*listed[0]),
      R"(<ListItem Color="#D9D953534F4F" Id=")" + core::format_uuid(id(1)) +
          R"(" Title="Beat 1" Type="Beat"><SubordinateTo Length="2.500" Level="Outline 2" Number="0.000" Order="0" Type="PageGoal"/><Content>)" +
          paragraph + "><Text " + font + ">one</Text></Paragraph>" + paragraph + "><Text " + font +
          ">two</Text></Paragraph>" + paragraph + "/></Content></ListItem>");
  // Only the beat that an outline item names gets a page goal.
  EXPECT_EQ(children(*listed[1], "SubordinateTo").size(), 0u);
  EXPECT_EQ(attribute(*listed[3], "Type"), "PeerLink");
  EXPECT_EQ(attribute(*listed[3], "StartPoint"), core::format_uuid(id(1)));

  const XmlElement boards = write_story_map(context, std::nullopt);
  const auto shown = children(boards);
  ASSERT_EQ(shown.size(), 2u);
  const auto placed = children(*shown[0], "Item");
  ASSERT_EQ(placed.size(), 4u);
  // The leftmost beat moves to 40 and the one above the origin down to 40.
  EXPECT_EQ(attribute(*placed[0], "Left"), "80");
  // Every beat moves right by the same 180.3, from -140.3 to 40, so 300 becomes 480.3 and is
  // written as 480. Distances between beats are preserved up to rounding.
  EXPECT_EQ(attribute(*placed[1], "Left"), "480");
  EXPECT_EQ(attribute(*placed[2], "Left"), "40");
  EXPECT_EQ(attribute(*placed[2], "Top"), "40");
  EXPECT_EQ(attribute(*placed[0], "Top"), "40");
  // The connection's box is centred between its beats.
  EXPECT_EQ(attribute(*placed[3], "Left"), "350");
  // The two beats' centres lie at (180, 86) and (580, 86), so the middle is (380, 86). The box
  // starts 30 to the left of it and 10 above.
  EXPECT_EQ(attribute(*placed[3], "Top"), "76");
  EXPECT_EQ(attribute(*shown[1], "Type"), "StoryMap");
  const auto lanes = children(*children(*shown[1], "Lanes").at(0));
  ASSERT_EQ(lanes.size(), 2u);
  EXPECT_EQ(attribute(*lanes[1], "Label"), "Outline 2");
  EXPECT_EQ(attribute(*lanes[1], "Level"), "5");
  const auto on_map = children(*shown[1], "Item");
  // The map shows only the beat with a page goal, while the board before it holds all three and
  // the connection.
  ASSERT_EQ(on_map.size(), 1u);
  EXPECT_EQ(attribute(*on_map[0], "LaneId"), attribute(*lanes[1], "Id"));

  // Halves round away from zero, and a result of zero loses its minus sign.
  for (const auto& [value, text] : std::vector<std::pair<double, std::string>>{
           {-0.3, "0"}, {-0.0, "0"}, {-0.5, "-1"}, {10.5, "11"}, {-2.4, "-2"}}) {
    EXPECT_EQ(board_whole(value), text) << value;
  }
}

TEST(FdxExportSections, TagDataDefinesItemsAndTagsTheirRuns) {
  core::Breakdown breakdown;
  breakdown.items = {{id(1), "cast", "Bob", "", nullptr}, {id(2), "extras", "Crowd", "", nullptr}};
  FdxTagRegistry registry;
  // Without items, tagged runs or a kept section there is nothing to write.
  EXPECT_FALSE(write_tag_data({}, std::nullopt, registry));
  // Tag number 1 marks runs that belong to item 1. Item 2 has no run, so it gets a definition
  // below but no Tag.
  registry.tag_runs = {{1, {id(1)}}};
  const auto data = write_tag_data(breakdown, std::nullopt, registry);
  ASSERT_TRUE(data);
  const auto sections = children(*data);
  ASSERT_EQ(sections.size(), 3u);
  const auto categories = children(*sections[0]);
  // The whole set of categories is written, though the items use just two.
  ASSERT_EQ(categories.size(), 30u);
  EXPECT_EQ(
      xml_compact_text(*categories[0]),
      R"(<TagCategory Id="d21468d3-85f4-4b46-91e5-9368290e0d30" Name="Synopsis" Number="1" Style="Bold"/>)");
  EXPECT_EQ(
      xml_compact_text(*categories[1]),
      R"(<TagCategory Color="#E5E539393535" Id="01fc9642-84ff-4366-b37c-a3068dee57e8" Name="Cast Members" Number="2" Style="Bold"/>)");
  EXPECT_EQ(attribute(*categories[29], "Name"), "Extras");
  EXPECT_EQ(attribute(*categories[29], "Number"), "30");
  EXPECT_EQ(attribute(*categories[29], "Color"), "#FDFDD8D83535");
  const auto definitions = children(*sections[1]);
  ASSERT_EQ(definitions.size(), 2u);
  EXPECT_EQ(xml_compact_text(*definitions[0]),
            R"(<TagDefinition CatId="01fc9642-84ff-4366-b37c-a3068dee57e8" Id=")" +
                core::format_uuid(id(1)) + R"(" Label="Bob" Number="1"/>)");
  EXPECT_EQ(attribute(*definitions[1], "CatId"), attribute(*categories[29], "Id"));
  EXPECT_EQ(xml_compact_text(*sections[2]),
            "<Tags><Tag Number=\"1\"><DefId>" + core::format_uuid(id(1)) + "</DefId></Tag></Tags>");

  // The same sections in another order come back exactly as kept.
  XmlElement kept = xml("<TagData Z=\"1\"><Tags/><Extra/></TagData>");
  // Going from last to first while inserting at the front leaves the sections in their written
  // order, ahead of the kept Tags and Extra. They are cloned because `data` still owns the
  // originals.
  for (int k : {2, 1, 0}) {
    kept.children.insert(
        kept.children.begin(),
        XmlNode{std::make_unique<XmlElement>(clone_xml_element(*sections[k])), {}});
  }
  // Taken before the call below, which moves the tree away.
  const std::string kept_text = xml_compact_text(kept);
  EXPECT_EQ(xml_compact_text(*write_tag_data(breakdown, std::move(kept), registry)), kept_text);

  for (const auto& [value, number] :
       std::vector<std::pair<std::string, std::optional<std::uint32_t>>>{
           {" 42 ", 42},
           {"+0", 0},
           {"4294967295", 4294967295u},
           {"4294967296", std::nullopt},
           {"-1", std::nullopt},
           {"1.5", std::nullopt},
           {"", std::nullopt}}) {
    // The first Number decides: when it can't be read, the 9 after it isn't tried. Outer spaces
    // and a plus sign are accepted, and the largest value is 4294967295, the top of 32 bits.
    EXPECT_EQ(number_attribute(std::vector<XmlAttribute>{{"Number", value}, {"Number", "9"}}),
              number)
        << value;
  }
}

}  // namespace
}  // namespace brevane::fdx
