/*
 * Reads issue lists from JSON and writes them back, checking the normal written form and the
 * messages for malformed input. Both tables go through one helper that pairs the reader with the
 * writer, so the last string of a row is either JSON or a message. The rows are assembled from
 * shared pieces of text, which are joined by plain concatenation and so depend on where their
 * commas stand.
 */
#include "brevane/format/issues_json.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record_cases.hpp"

namespace brevane::format {
namespace {

using record_cases::Case;

// Reads each issues list and writes it back (see `check_round_trips`).
void check(const std::vector<Case>& cases) {
  record_cases::check_round_trips(cases, issues_from_value, write_issues_json);
}

// This id and the next stay above head and element, which copy them during in-order
// initialisation.
const std::string issue_id = "6f1c3b0a-9d2e-4c7b-8a55-0123456789ab";
const std::string element_id = "0b7e2a44-1c3d-4e5f-9a6b-7c8d9e0f1a2b";
// An issue object up to and including its required time.
const std::string head = R"({"id":")" + issue_id + R"(","issued_at":"2024-05-01T10:00:00.000Z",)";
// Keys stand in written order with nothing to normalise, so the same text serves as input and as
// expected output.
const std::string element = R"({"id":")" + element_id + R"(","type":"action","text":"He runs."})";

// The order is written even when empty, while empty elements and null or empty optional values are
// left out. An undeclared key survives on the issue, sorted after the snapshot (z, a becomes a,
// z), but is dropped inside the snapshot. Title pages and settings come back with their defaults
// filled in, such as language "en". A snapshot may also be an array in the order order, elements,
// title_page, settings, and the trailing entries may be left off.
TEST(IssuesJson, ReadsAndWritesBack) {
  check({
      {"no issues", "[]", "[]"},
      {"a bare issue with an empty order", "[" + head + R"("snapshot":{"order":[]}}])",
       "[" + head + R"("snapshot":{"order":[]}}])"},
      {"empty and null values are left out",
       "[" + head +
           R"("pass":null,"issued_by":"","notes":"","files":[],)"
           R"("snapshot":{"order":[],"elements":[],"title_page":null,"settings":null}}])",
       "[" + head + R"("snapshot":{"order":[]}}])"},
      {"every member, kept keys after the snapshot, snapshot keys dropped",
       R"([{"z":1,"snapshot":{"x":true,"settings":{"page_size":"a4"},"title_page":{"title":"T"},)"
       R"("elements":[)" +
           element + R"(],"order":[")" + element_id +
           R"("]},"files":["/out/a.pdf"],"notes":"For set.\n\nThanks.","issued_by":"Mara",)"
           R"("issued_at":"2024-05-01T10:00:00.000Z","pass":2,"id":"{)" +
           issue_id + R"(}","a":[]}])",
       R"([{"id":")" + issue_id +
           R"(","pass":2,"issued_at":"2024-05-01T10:00:00.000Z","issued_by":"Mara",)"
           R"("notes":"For set.\n\nThanks.","files":["/out/a.pdf"],"snapshot":{"order":[")" +
           element_id + R"("],"elements":[)" + element +
           R"(],"title_page":{"title":"T","credit":"","authors":[],"source":"","contact":"",)"
           R"("date":""},"settings":{"page_size":"a4","language":"en"}},"a":[],"z":1}])"},
      {"snapshot as an array of the order alone",
       "[" + head + R"("snapshot":[[")" + element_id + R"("]]}])",
       "[" + head + R"("snapshot":{"order":[")" + element_id + R"("]}}])"},
      {"snapshot as an array of all four",
       "[" + head + R"("snapshot":[[],[)" + element + R"(],null,{"page_size":"letter"}]}])",
       "[" + head + R"("snapshot":{"order":[],"elements":[)" + element +
           R"(],"settings":{"page_size":"letter","language":"en"}}}])"},
  });
}

// Null is not treated alike everywhere: pass, title_page and settings accept it as absent in the
// test above, but order and elements refuse it here. A pass of -1 or 4294967296, which is 2^32,
// has the right type and a wrong value, whereas 1.5 is reported as a wrong type. A snapshot array
// needs at least the order and takes at most four entries, so lengths 0 and 5 fail with different
// messages. The row without a snapshot cuts the last character of head, its trailing comma, to
// keep the JSON valid.
TEST(IssuesJson, ReadingMessages) {
  check({
      {"not a list", "{}", "invalid type: map, expected a sequence"},
      {"an issue that is not an object", "[5]", "invalid type: integer `5`, expected struct Issue"},
      {"missing id", R"([{"issued_at":"t","snapshot":{"order":[]}}])", "missing field `id`"},
      {"missing time", R"([{"id":")" + issue_id + R"(","snapshot":{"order":[]}}])",
       "missing field `issued_at`"},
      {"missing snapshot", "[" + head.substr(0, head.size() - 1) + "}]",
       "missing field `snapshot`"},
      {"snapshot without order", "[" + head + R"("snapshot":{"elements":[]}}])",
       "missing field `order`"},
      {"id that is no UUID", R"([{"id":"7","issued_at":"t","snapshot":{"order":[]}}])",
       "UUID parsing failed: invalid length: found 1"},
      {"negative pass", "[" + head + R"("pass":-1,"snapshot":{"order":[]}}])",
       "invalid value: integer `-1`, expected u32"},
      {"fractional pass", "[" + head + R"("pass":1.5,"snapshot":{"order":[]}}])",
       "invalid type: floating point `1.5`, expected u32"},
      {"pass beyond 32 bits", "[" + head + R"("pass":4294967296,"snapshot":{"order":[]}}])",
       "invalid value: integer `4294967296`, expected u32"},
      {"null elements", "[" + head + R"("snapshot":{"order":[],"elements":null}}])",
       "invalid type: null, expected a sequence"},
      {"null order", "[" + head + R"("snapshot":{"order":null}}])",
       "invalid type: null, expected a sequence"},
      {"empty snapshot array", "[" + head + R"("snapshot":[]}])",
       "invalid length 0, expected struct IssueSnapshot with 4 elements"},
      {"snapshot array of five", "[" + head + R"("snapshot":[[],[],null,null,1]}])",
       "invalid length 5, expected fewer elements in array"},
      {"bad title page inside a snapshot",
       "[" + head + R"("snapshot":{"order":[],"title_page":{"title":1}}}])",
       "invalid type: integer `1`, expected a string"},
      {"bad settings inside a snapshot", "[" + head + R"("snapshot":{"order":[],"settings":{}}}])",
       "missing field `page_size`"},
      {"files holding a number", "[" + head + R"("files":[1],"snapshot":{"order":[]}}])",
       "invalid type: integer `1`, expected a string"},
  });
}

}  // namespace
}  // namespace brevane::format
