/*
 * Covers the parts of an import that point into the script text: script notes, pictures and
 * production tags. The tests build a body and its data sections as XML, import both together and
 * compare the resulting anchors, images and marks. Offsets in the file count UTF-16 units over the
 * running text, while project anchors count characters inside one element, so much of the work is
 * conversion. Smaller helpers such as locate_script_position and sniff_image are also called
 * directly for edge cases. Notes and pictures that cannot be placed are expected in report.kept.
 */
#include <gtest/gtest.h>

#include "brevane/fdx/fdx_import.hpp"
#include "brevane/fdx/import_images.hpp"
#include "brevane/format/validation.hpp"
#include "brevane/json/json_value.hpp"
#include "import/import_notes.hpp"
#include "tag_category_keys.hpp"

namespace brevane::fdx {
namespace {

// The body lands in Content and the sections follow it as siblings, which lets a test define
// notes, images or tags after the text that uses them.
FdxImport import_file(const std::string& body, const std::string& sections) {
  auto imported = import_fdx_document(
      "<FinalDraft><Content>" + body + "</Content>" + sections + "</FinalDraft>", "T");
  EXPECT_TRUE(imported);
  auto valid = format::validate_document(imported->document);
  EXPECT_TRUE(valid) << (valid ? "" : format::message(valid.error()));
  return std::move(imported).value();
}

// The range is passed through untouched so that malformed ranges can be tested too; rest must
// start with a blank, since it follows the closing quote directly.
std::string note(const std::string& range, const std::string& rest = "") {
  return "<ScriptNote Range=\"" + range + "\"" + rest +
         "><Paragraph><Text>n</Text></Paragraph></ScriptNote>";
}

TEST(ScriptNotesImport, AnchorsRangesAndKeepsTheRest) {
  // Running text: "\U0001F600ab" at 0 (4 units), "JOHN (V.O.)" at 5, "Act" at 17, "x" at 21.
  const std::string body =
      R"(<Paragraph Type="Action"><Text>&#128512;ab</Text></Paragraph>)"
      R"(<Paragraph Type="Character"><Text>JOHN (V.O.)</Text></Paragraph>)"
      R"(<Paragraph Type="Outline 1"><Text>Act</Text></Paragraph><Paragraph Type="Action"><Text>x</Text></Paragraph>)";
  const std::string id = "11111111-2222-4333-8444-555555555555";
  // The second note repeats the RefId of the first, so it gets an id of its own. The four that
  // cannot be placed are 17,17, which falls on the outline paragraph, and the three malformed
  // ranges: a wrong separator, a negative number and a third value.
  const FdxImport result = import_file(
      body, "<ScriptNotes>" + note("0,2", " RefId=\"" + id + "\" Color=\"#FFFF00000000\"") +
                note(" +0 , 1 ", " RefId=\"" + id + "\"") + note("6,16") + note("3,9") +
                note("17,17") + note("0;1") + note("1,-2") + note("1,2,3") + "</ScriptNotes>");
  const auto& e = result.document.project.elements;
  const auto& notes = result.document.project.notes;
  ASSERT_EQ(notes.size(), 4u);
  EXPECT_EQ(core::format_uuid(notes[0].id), id);
  // Units 0 to 2 cover the surrogate pair of the emoji, which is one character, so the anchor ends
  // at 1.
  EXPECT_EQ(notes[0].anchor, (core::NoteAnchor{{e[0].id, 0}, {e[0].id, 1}}));
  EXPECT_EQ(notes[0].color, "#ff0000");
  EXPECT_EQ(notes[0].text, "n");
  EXPECT_NE(core::format_uuid(notes[1].id), id);
  // Inside the surrogate pair: offsets 0 to 0 widen to the whole element.
  EXPECT_EQ(notes[1].anchor, (core::NoteAnchor{{e[0].id, 0}, {e[0].id, 3}}));
  // Clamped to the cue's display text "JOHN (V.O.)".
  EXPECT_EQ(notes[2].anchor, (core::NoteAnchor{{e[1].id, 1}, {e[1].id, 11}}));
  // A note may span elements. Unit 3 lies after the pair and the a, which is character 2, and unit
  // 9 is 9 - 5 = 4 within the cue.
  EXPECT_EQ(notes[3].anchor, (core::NoteAnchor{{e[0].id, 2}, {e[1].id, 4}}));
  EXPECT_EQ(result.report.kept,
            std::vector<std::string>{"4 ScriptNotes on text Brevane could not find"});
  // The unplaced notes are also stored with the document under x_fdx, so their content is not lost
  // with the report.
  const json::JsonObject& kept = *result.document.extra_fields->find("x_fdx")->as_object();
  EXPECT_EQ(kept.find("unplaced_notes")->as_array()->size(), 4u);

  // "ab" covers 0 to 2 and "c" starts at 3, because a separator takes one unit between entries.
  // Position 2 is therefore still the end of the first entry, and 9 lies past the text.
  const ScriptTextIndex index = {{"ab", 0}, {"c", 3}};
  EXPECT_EQ(locate_script_position(index, 2, true), (ScriptPoint{0, 2}));
  EXPECT_EQ(locate_script_position(index, 3, false), (ScriptPoint{1, 0}));
  EXPECT_EQ(locate_script_position(index, 0, true), (ScriptPoint{0, 0}));
  EXPECT_FALSE(locate_script_position(index, 9, false));
}

// FDX image digits of `bytes` (a multiple of four long).
std::string fdx_image_text(std::string_view bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 4) {
    std::uint32_t n = 0;
    // The last byte of a group becomes the highest, so bytes 01 02 03 04 give 0x04030201, or
    // 67305985.
    for (int k = 3; k >= 0; --k) n = n << 8 | static_cast<unsigned char>(bytes[i + k]);
    // A group of four zero bytes is written as one "~" in place of five digits.
    if (n == 0) {
      out += '~';
      continue;
    }
    char digits[5];
    // Digits are filled from the end, as the remainder gives the lowest one first. 67305985 yields
    // 1, 24, 50, 60, 10, with the highest digit first.
    for (int k = 4; k >= 0; --k, n /= 85) {
      const std::uint32_t d = n % 85;
      // Digits 5, 27 and 29 would come out as the XML characters &, < and >, so letters beyond the
      // normal range stand in for them. The value 5 thus becomes "!!!!v".
      digits[k] = d == 5 ? 'v' : d == 27 ? 'w' : d == 29 ? 'x' : static_cast<char>(33 + d);
    }
    out.append(digits, 5);
    // The line break makes the decoder prove that it skips white space between groups.
    out += '\n';
  }
  return out;
}

TEST(ImagesImport, DecodesSniffsAndShowsPictures) {
  // The length is given explicitly because the bytes hold zeros, at which a plain literal would
  // end.
  EXPECT_EQ(decode_fdx_image_data(fdx_image_text(std::string("\x01\x02\x03\x04\x05\0\0\0", 8))),
            std::string("\x01\x02\x03\x04\x05\0\0\0", 8));
  // Refused in turn: a "~" inside a group, a group of four digits, a group whose value of 85^5 - 1
  // exceeds 32 bits, and 12 decoded bytes against a limit of 8.
  EXPECT_FALSE(decode_fdx_image_data("!!~!!!"));
  EXPECT_FALSE(decode_fdx_image_data("!!!!"));
  EXPECT_FALSE(decode_fdx_image_data("uuuuu"));
  EXPECT_FALSE(decode_fdx_image_data("~~~", 8));
  EXPECT_EQ(encode_base64("ab"), "YWI=");

  // These 24 bytes end right after the height, the least of a PNG that still gives both
  // dimensions. Being a multiple of four, they also suit fdx_image_text below.
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x03\0\0\0\x02", 24);
  EXPECT_EQ(sniff_image(png), (SniffedImage{"image/png", 3, 2}));
  // APP0 of length 4 skipped, then a frame of 7 by 5.
  const std::string jpeg("\xFF\xD8\xFF\xE0\0\x04zz\xFF\xC0\0\x11\x08\0\x05\0\x07\0\0", 20);
  // A JPEG frame stores the height before the width, so 5 then 7 in the bytes reads as 7 by 5.
  EXPECT_EQ(sniff_image(jpeg), (SniffedImage{"image/jpeg", 7, 5}));
  // Cut off inside the frame header, before any size, the data must give no result rather than be
  // read past its end.
  EXPECT_FALSE(sniff_image(jpeg.substr(0, 11)));
  EXPECT_FALSE(sniff_image("GIF89a......"));

  const std::string a = "aaaaaaaa-0000-4000-8000-000000000001";
  const std::string b = "aaaaaaaa-0000-4000-8000-000000000002";
  const auto picture = [](const std::string& type, const std::string& id, const std::string& size) {
    return "<Paragraph Type=\"" + type + "\"><Picture Id=\"" + id + "\" " + size +
           "/><Text>p</Text></Paragraph>";
  };
  // Image b holds data that is not a picture, and a second image with the id of a is ignored. The
  // fourth picture has both a width of 0 and unreadable data and is counted under the size, so
  // that reason comes first. The dialogue and shot pictures make up the other two.
  const FdxImport result = import_file(
      picture("Action", a, R"(Width="144" Height="72")") +
          picture("Dialogue", a, R"(Width="100" Height="72")") +
          picture("Action", a, R"(Width="7200" Height="72")") +
          picture("Action", b, R"(Width="0" Height="72")") +
          picture("Shot", "{" + b + "}", R"(Width="72" Height="72")"),
      "<Images><Image Id=\"" + a + "\" Path=\"C:\\pics\\cat.png\">" + fdx_image_text(png) +
          "</Image><Image Id=\"" + b + "\">GIF</Image><Image Id=\"" + a + "\">x</Image></Images>");
  const core::Project& project = result.document.project;
  ASSERT_EQ(project.images.size(), 1u);
  // The image is named after the last part of its Windows path.
  EXPECT_EQ(project.images[0].name, "cat.png");
  EXPECT_EQ(project.images[0].pixel_width, 3u);
  // Picture sizes are points, 72 to the inch, so 144 by 72 becomes 2 by 1 inches.
  EXPECT_EQ(project.elements[0].image, (core::ElementImage{project.images[0].id, 2.0f, 1.0f}));
  EXPECT_FALSE(project.elements[1].image);
  // 100 by 1 inches scaled down to 20 inches wide.
  EXPECT_EQ(project.elements[2].image, (core::ElementImage{project.images[0].id, 20.0f, 0.2f}));
  EXPECT_FALSE(project.elements[3].image);
  EXPECT_EQ(result.report.kept,
            (std::vector<std::string>{
                "2 pictures Brevane cannot show (not a PNG or JPEG, or not on an action line)",
                "1 picture Brevane cannot show (no usable width or height)"}));
}

TEST(ImagesImport, PicturesWithoutAUsableSizeOrTooLargeAreReportedAsSuch) {
  const std::string a = "aaaaaaaa-0000-4000-8000-000000000001";
  const std::string b = "aaaaaaaa-0000-4000-8000-000000000002";
  const auto picture = [](const std::string& id, const std::string& size) {
    return "<Paragraph Type=\"Action\"><Picture Id=\"" + id + "\" " + size +
           "/><Text>p</Text></Paragraph>";
  };
  // Each "~" stands for four zero bytes: one more group than the cap allows.
  const std::string huge(max_fdx_image_bytes / 4 + 1, '~');
  // Image a decodes to four zero bytes, which is no picture, yet its three uses are counted under
  // the unusable size. Image b has a good size, so its data decides the reason.
  const FdxImport result = import_file(
      picture(a, R"(Width="NaN" Height="72")") + picture(a, R"(Width="72" Height="-3")") +
          picture(a, R"(Height="72")") + picture(b, R"(Width="72" Height="72")"),
      "<Images><Image Id=\"" + a + "\">!!!!!</Image><Image Id=\"" + b + "\">" + huge +
          "</Image></Images>");
  for (const core::ScreenplayElement& element : result.document.project.elements) {
    EXPECT_FALSE(element.image);
  }
  EXPECT_EQ(result.report.kept,
            (std::vector<std::string>{"3 pictures Brevane cannot show (no usable width or height)",
                                      "1 picture too large to show (over 32 MiB of image data)"}));
}

TEST(TagsImport, ReadsCategoriesItemsAndMarks) {
  // Case, outer blanks and the number of s letters at the end do not matter when a name is matched
  // to a built-in category.
  EXPECT_EQ(builtin_category_for_name("  CAST MEMBERSS "), "cast");
  EXPECT_EQ(builtin_category_for_name("Location"), "locations");
  EXPECT_FALSE(builtin_category_for_name("Makeup"));
  const std::string synopsis = "9B3B7A7F-0D52-4701-A7B0-38AB7D9BE4EF";
  const std::string blank = "00000000-0000-4000-8000-00000000000b";
  const auto definition = [](int n, const std::string& cat, const std::string& label) {
    return "<TagDefinition Id=\"dddddddd-0000-4000-8000-00000000000" + std::to_string(n) +
           "\" CatId=\"" + cat + "\" Label=\"" + label + "\"/>";
  };
  // Props maps to a built-in category, and Synopsis becomes a custom one because it has a name and
  // a UUID. The category with a blank name and the one with the id c4 get no entry, so their items
  // go to miscellaneous. The definition with a blank label and the repeated id 1 add no items.
  const FdxImport result = import_file(
      R"(<Paragraph Type="Action"><Text TagNumber="7">Red </Text><Text Style="Bold" TagNumber="+8">car</Text><Text> and </Text><Text TagNumber=" 007 ">dog</Text></Paragraph>)"
      R"(<Paragraph Type="Character"><Text>JOHN </Text><Text TagNumber="9">(V.O.)</Text></Paragraph>)",
      "<TagData><TagCategories><TagCategory Id=\"c1\" Name=\"Props\"/><TagCategory Id=\"" +
          synopsis + "\" Name=\"Syn&#1;opsis \" Color=\"#FFFF00000000\"/><TagCategory Id=\"" +
          blank +
          "\" Name=\" \"/><TagCategory Id=\"c4\" Name=\"Foo\"/></TagCategories><TagDefinitions>" +
          definition(1, "c1", "  Red&#9;car ") + definition(2, synopsis, "Plot") +
          definition(3, blank, "Lost") + definition(4, "c4", "Foo item") +
          definition(5, "C1", "&#9; ") + definition(1, "c1", "Again") +
          "</TagDefinitions><Tags><Tag "
          "Number=\"7\"><DefId>DDDDDDDD-0000-4000-8000-000000000001</DefId></Tag>"
          "<Tag "
          "Number=\"8\"><DefId>dddddddd-0000-4000-8000-000000000001</"
          "DefId><DefId>dddddddd-0000-4000-8000-000000000002</DefId></Tag>"
          "<Tag Number=\"9\"><DefId>dddddddd-0000-4000-8000-000000000004</DefId></Tag>"
          "<Tag Number=\"-1\"/></Tags></TagData>");
  const core::Project& project = result.document.project;
  const core::Breakdown& breakdown = project.breakdown;
  // The project starts with 25 built-in categories, which puts the imported one at index 25, its
  // id in lower case.
  ASSERT_EQ(breakdown.categories.size(), 26u);
  EXPECT_EQ(breakdown.categories[25].id, "9b3b7a7f-0d52-4701-a7b0-38ab7d9be4ef");
  EXPECT_EQ(breakdown.categories[25].name, "Synopsis");
  EXPECT_EQ(breakdown.categories[25].color, "#ff0000");
  ASSERT_EQ(breakdown.items.size(), 4u);
  // The tab is removed as a control character, not turned into a blank, so the two words join.
  EXPECT_EQ(breakdown.items[0].name, "Redcar");
  EXPECT_EQ(breakdown.items[0].category, "props");
  EXPECT_EQ(breakdown.items[1].category, breakdown.categories[25].id);
  EXPECT_EQ(breakdown.items[2].category, "miscellaneous");
  EXPECT_EQ(breakdown.items[3].category, "miscellaneous");
  const core::Uuid item1 = breakdown.items[0].id;
  const core::Uuid item2 = breakdown.items[1].id;
  // "Red " and "car" carry different tag numbers, but both lead to item 1 and touch at 4, so its
  // marks merge into 0 to 7. Item 2 belongs to tag 8 alone and covers 4 to 7. The later "dog" is a
  // separate mark, as untagged text lies between.
  EXPECT_EQ(project.elements[0].tags,
            (std::vector<core::TagMark>{{item1, 0, 7}, {item2, 4, 7}, {item1, 12, 15}}));
  EXPECT_EQ(project.elements[1].tags, (std::vector<core::TagMark>{{breakdown.items[3].id, 5, 11}}));
}

}  // namespace
}  // namespace brevane::fdx
