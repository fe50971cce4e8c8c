/*
 * Checks the rules for revision passes, marks and issued revisions through tables of small changes
 * to a document. Each case names the message it expects, or "" where the document must be
 * accepted. The helpers here build valid passes and issues, so that the change made on top of them
 * is what gets refused. A few cases hold two faults, to fix which one is reported.
 */
#include "brevane/format/revision_validation.hpp"

#include <gtest/gtest.h>

#include <string>

#include "validation_cases.hpp"

namespace brevane::format {
namespace {

using namespace validation_cases;

const std::string revision = "invalid revision: ";
const std::string archive = "invalid revision archive: ";

// A valid pass as it stands. Passes made here share a name and a colour, since only their ids must
// differ.
core::RevisionSet pass(std::uint32_t id) {
  core::RevisionSet set;
  set.id = id;
  set.name = "Blue";
  set.color = "#3f7fd0";
  return set;
}

// Passes 1 and 2.
core::Revisions& with_passes(Document& d) {
  // The reference points into `d`, so a case can spoil one pass in the same expression. Calling
  // this again would replace the passes and undo such changes.
  core::Revisions& revisions = settings(d).revisions;
  revisions.sets = {pass(1), pass(2)};
  return revisions;
}

TEST(RevisionValidation, PassesOrderAndMarks) {
  // Dates must exist in the calendar: 2023-02-29 has the right shape, but 2023 is no leap year. A
  // pass name may be empty or have blanks around it, while a name in the custom order must not be
  // blank.
  run_cases({
      {"two passes, a dagger mark, an empty name",
       [](Document& d) {
         // Three bytes in UTF-8 but one character, so the length of a mark is not counted in
         // bytes.
         with_passes(d).sets[1].mark = "\u2020";
         settings(d).revisions.sets[1].name = "";
         settings(d).revisions.current = 2;
       },
       ""},
      {"repeated pass id", [](Document& d) { with_passes(d).sets[1].id = 1; },
       revision + "pass ids must be unique"},
      {"palette name as pass colour", [](Document& d) { with_passes(d).sets[0].color = "blue"; },
       revision + "colours must be #rrggbb"},
      {"bad page colour", [](Document& d) { with_passes(d).sets[0].page_color = "#fff"; },
       revision + "colours must be #rrggbb"},
      {"mark of two characters", [](Document& d) { with_passes(d).sets[0].mark = "**"; },
       revision + "a mark is one visible character"},
      {"blank mark", [](Document& d) { with_passes(d).sets[0].mark = " "; },
       revision + "a mark is one visible character"},
      {"empty mark", [](Document& d) { with_passes(d).sets[0].mark = ""; },
       revision + "a mark is one visible character"},
      {"name with a line feed", [](Document& d) { with_passes(d).sets[0].name = "A\nB"; },
       revision + "names are one line"},
      {"name with blanks around", [](Document& d) { with_passes(d).sets[0].name = " A "; }, ""},
      {"started is no real day", [](Document& d) { with_passes(d).sets[0].started = "2023-02-29"; },
       revision + "started and issued dates are yyyy-mm-dd"},
      {"issued in another form", [](Document& d) { with_passes(d).sets[1].issued = "03/01/2024"; },
       revision + "started and issued dates are yyyy-mm-dd"},
      {"custom-order entry with a palette colour",
       [](Document& d) {
         settings(d).revisions.custom_order = {{"White", "#000000", "white"}};
       },
       revision + "colours must be #rrggbb"},
      {"custom-order name of blanks",
       [](Document& d) {
         settings(d).revisions.custom_order = {{"  ", "#000000", "#ffffff"}};
       },
       revision + "names in the custom order are one line"},
      {"header text with a tab", [](Document& d) { settings(d).revisions.header.custom = "a\tb"; },
       revision + "the header is one line"},
      {"current is no pass", [](Document& d) { with_passes(d).current = 3; },
       revision + "the current pass must be one of the passes"},
      {"mark past the display text",
       [](Document& d) {
         // The numbers are pass, start and end. No passes are set here, yet the range is what gets
         // reported, so it is judged before the pass.
         action(d).revisions = {{1, 4, 6}};
       },
       revision + "marks must cover characters of the element's text"},
      {"mark without passes",
       [](Document& d) {
         action(d).revisions = {{1, 0, 1}};
       },
       revision + "marks must belong to one of the passes"},
      {"marks 2-4 and 3-6 of different passes",
       [](Document& d) {
         with_passes(d);
         // Eleven characters, so that ranges up to 6 fit and only the overlap can be refused.
         action(d).text = "Hello there";
         // Stored with the later mark first, so overlaps must be found whatever the order. Both
         // marks cover character 3, and belonging to different passes does not excuse that.
         action(d).revisions = {{2, 3, 6}, {1, 2, 4}};
       },
       revision + "marks must not overlap"},
      {"marks 2-4 and 4-6",
       [](Document& d) {
         with_passes(d);
         action(d).text = "Hello there";
         // Ends are exclusive: the first mark covers characters 2 and 3, the second 4 and 5, so
         // they only touch.
         action(d).revisions = {{1, 2, 4}, {1, 4, 6}};
       },
       ""},
      {"an unknown pass before a later overlap",
       [](Document& d) {
         with_passes(d);
         // The first two marks already overlap, yet unknown pass 7 must be reported, so overlaps
         // cannot be judged while walking the marks as stored.
         action(d).revisions = {{1, 0, 3}, {1, 1, 2}, {7, 0, 1}};
       },
       revision + "marks must belong to one of the passes"},
  });
}

// An issue whose snapshot holds the whole minimal script.
core::Issue full_issue(const Document& d, std::uint8_t n) {
  core::Issue issue;
  issue.id = id(n);
  issue.issued_at = "2024-05-01T10:00:00Z";
  // Each id in the order has its element stored beside it, so this issue rebuilds without an
  // earlier one.
  for (const core::ScreenplayElement& element : d.project.elements) {
    issue.snapshot.order.push_back(element.id);
    issue.snapshot.elements.push_back(element);
  }
  issue.snapshot.title_page = d.project.title_page;
  // Copied at the time of the call; passes added to `d` afterwards are not in the snapshot.
  issue.snapshot.settings = d.project.settings;
  return issue;
}

TEST(RevisionValidation, IssuedRevisions) {
  run_cases({
      {"two issues, the second storing only its order",
       [](Document& d) {
         with_passes(d);
         d.project.issues.push_back(full_issue(d, 50));
         core::Issue second;
         second.id = id(51);
         second.pass = 2;
         // Any text that is not blank will do as a time.
         second.issued_at = "x";
         // Elements, title page and settings are left unset, so rebuilding has to take them from
         // the first issue.
         second.snapshot.order = d.project.issues[0].snapshot.order;
         d.project.issues.push_back(second);
       },
       ""},
      {"repeated issue id",
       [](Document& d) {
         d.project.issues = {full_issue(d, 50), full_issue(d, 50)};
         // A second fault: the repeated id must be reported ahead of the missing time.
         d.project.issues[1].issued_at = "";
       },
       archive + "issue ids must be unique"},
      {"blank time",
       [](Document& d) {
         d.project.issues = {full_issue(d, 50)};
         d.project.issues[0].issued_at = " \t";
       },
       archive + "every issue has a time"},
      {"pass 3 of passes 1 and 2",
       [](Document& d) {
         with_passes(d);
         d.project.issues = {full_issue(d, 50)};
         d.project.issues[0].pass = 3;
       },
       archive + "an issue's pass must be one of the passes"},
      {"first issue without a title page",
       [](Document& d) {
         d.project.issues = {full_issue(d, 50)};
         // The first issue has no earlier one to take a title page from.
         d.project.issues[0].snapshot.title_page.reset();
       },
       archive + "every issued version must rebuild from the stored changes"},
      {"second issue names an element nobody stored",
       [](Document& d) {
         d.project.issues = {full_issue(d, 50), full_issue(d, 51)};
         // Dropping the elements alone would do no harm, as the first issue stores them; id 99 is
         // the one that cannot be found.
         d.project.issues[1].snapshot.elements.clear();
         d.project.issues[1].snapshot.order.push_back(id(99));
       },
       archive + "every issued version must rebuild from the stored changes"},
  });
}

}  // namespace
}  // namespace brevane::format
