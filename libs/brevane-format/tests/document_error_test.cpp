/*
 * Fixes the user-visible message of each document error and the numeric order of the error kinds.
 * Errors are built through the factories on `DocumentError`, which carry an operating system
 * error, a text, a version number or nothing, and `message` turns them into the full sentence. A
 * second test checks that a carried text reaches the message unchanged.
 */
#include <brevane/format/document_error.hpp>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <string>

namespace brevane::format {
namespace {

using K = DocumentErrorKind;

// The position in the table matters as much as the two fields: row i must hold the error whose
// kind has the value i.
struct MessageCase {
  DocumentError error;
  const char* expected;
};

// One row per variant, in the enumeration's order (the test checks the
// order too, so a variant inserted in the wrong place shows up here).
TEST(DocumentError, MessagesOfAllVariants) {
  // The version row uses the largest unsigned 64-bit number, so a narrower type on the way to the
  // message would show up as a different figure. Kinds that only put a prefix before their detail
  // use the single letter `d`, which keeps the prefix easy to see. The save row passes a finished
  // text, which must follow the prefix as it is, including its own `os error` part.
  const MessageCase cases[] = {
      {DocumentError::read(OsError{ENOENT}),
       "could not read Brevane document: No such file or directory (os error 2)"},
      {DocumentError::utf8("invalid utf-8 sequence of 1 bytes from index 7"),
       "document is not valid UTF-8: invalid utf-8 sequence of 1 bytes from index 7"},
      {DocumentError::json("EOF while parsing a value at line 1 column 0"),
       "document is not valid Brevane JSON: EOF while parsing a value at line 1 column 0"},
      {DocumentError::format(""), "unsupported document format ''; expected 'Brevane'"},
      {DocumentError::version(18446744073709551615ull),
       "unsupported format version 18446744073709551615; this build supports up to version 1"},
      {DocumentError::plain(K::ZeroVersion), "format version 0 is invalid"},
      {DocumentError::plain(K::NoElements), "screenplay must contain at least one element"},
      {DocumentError::plain(K::DuplicateElementIds), "screenplay element IDs must be unique"},
      {DocumentError::plain(K::NulInText), "screenplay element text contains a NUL character"},
      {DocumentError::plain(K::SceneNumber),
       "scene number must be 1 to 16 printable characters without surrounding spaces"},
      {DocumentError::plain(K::SceneColor), "scene colour must be a palette name or #rrggbb"},
      {DocumentError::plain(K::CharacterExtensions),
       "character extensions belong to character cues and must be 1 to 32 printable characters "
       "without parentheses or surrounding spaces"},
      {DocumentError::detailed(K::TextStyle, "ranges must cover characters of the element's text"),
       "invalid text style: ranges must cover characters of the element's text"},
      {DocumentError::plain(K::DualDialogue), "dual dialogue belongs to character cues"},
      {DocumentError::detailed(K::BeatBoard, "d"), "invalid Beat Board: d"},
      {DocumentError::detailed(K::Character, "d"), "invalid character: d"},
      {DocumentError::detailed(K::Note, "d"), "invalid TovikNote: d"},
      {DocumentError::plain(K::Watermark),
       "watermark must be at most 80 printable characters on one line without surrounding "
       "spaces"},
      {DocumentError::detailed(K::ElementSettings, "d"), "invalid element settings: d"},
      {DocumentError::detailed(K::TitleLine, "d"), "invalid title page line: d"},
      {DocumentError::detailed(K::Revision, "d"), "invalid revision: d"},
      {DocumentError::detailed(K::LockedPages, "d"), "invalid locked pages: d"},
      {DocumentError::detailed(K::OmittedScene, "d"), "invalid omitted scene: d"},
      {DocumentError::detailed(K::Image, "d"), "invalid image: d"},
      {DocumentError::detailed(K::Breakdown, "d"), "invalid breakdown: d"},
      {DocumentError::plain(K::TargetLength), "the target script length must be 1 to 1000 pages"},
      {DocumentError::detailed(K::Outline, "d"), "invalid outline: d"},
      {DocumentError::detailed(K::HeaderFooter, "d"), "invalid header or footer: d"},
      {DocumentError::plain(K::Margins),
       "margins must be 0.5 to 3 inches, with the header and footer at least 0.25 inches from "
       "the edge and outside the body"},
      {DocumentError::detailed(K::RevisionArchive, "d"), "invalid revision archive: d"},
      {DocumentError::save("could not replace screenplay file: No space left on device (os "
                           "error 28)"),
       "could not save Brevane document: could not replace screenplay file: No space left on "
       "device (os error 28)"},
  };
  // A lost or doubled row stops the test here, before it can shift the rows after it and make each
  // of them fail.
  ASSERT_EQ(std::size(cases), 31u);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Names the row in a failure, since the kinds are compared as bare numbers.
    SCOPED_TRACE("variant " + std::to_string(i));
    // Counting from zero, `ZeroVersion` is row 5 and must therefore have the value 5.
    EXPECT_EQ(static_cast<std::size_t>(cases[i].error.kind), i);
    EXPECT_EQ(message(cases[i].error), cases[i].expected);
  }
}

// Carried texts go in verbatim: no escaping, and a "{}" inside them is not a
// place for the next value.
TEST(DocumentError, CarriedTextsAreInsertedVerbatim) {
  // The quotes in the name are left alone as well: its own single quote stands between the two
  // that the message puts around it.
  EXPECT_EQ(message(DocumentError::format("{}'x\"")),
            "unsupported document format '{}'x\"'; expected 'Brevane'");
  // Here `save` gets the system error itself and not a text, and the message must still end with
  // the system's wording and the number, 21 for `EISDIR`.
  EXPECT_EQ(message(DocumentError::save(OsError{EISDIR})),
            "could not save Brevane document: Is a directory (os error 21)");
}

}  // namespace
}  // namespace brevane::format
