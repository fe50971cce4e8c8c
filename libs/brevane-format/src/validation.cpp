/*
 * Decides whether a whole document is acceptable by running a fixed table of steps over it and
 * answering with the first failure. Each step is a plain function pointer that reads the document
 * and keeps no state; the lambdas only pick out the parts of the project a rule needs. Format name
 * and version come first, so a document of another kind is refused for that and not for some
 * detail of its contents. The elements' own rules follow, then the records, many of which are
 * checked against the elements.
 */
#include "brevane/format/validation.hpp"

#include <utility>

#include "brevane/format/element_validation.hpp"
#include "brevane/format/image_validation.hpp"
#include "brevane/format/planning_validation.hpp"
#include "brevane/format/revision_validation.hpp"
#include "brevane/format/settings_validation.hpp"
#include "validation_text.hpp"

namespace brevane::format {

using validation_text::Check;
using validation_text::refuse;

namespace {

using Document = core::BrevaneDocument;
using Step = Check (*)(const Document&);

// The comparison is exact, so `brevane` is refused too. The error carries the name that was found,
// so that the message can quote it.
Check check_format(const Document& document) {
  if (document.format != document_format_name) {
    return core::fail(DocumentError::format(document.format));
  }
  return {};
}

Check check_version(const Document& document) {
  // Zero has to be tested first: it also differs from the current version and would otherwise be
  // reported as unsupported version 0.
  if (document.format_version == 0) return refuse(DocumentErrorKind::ZeroVersion);
  if (document.format_version != current_format_version) {
    return core::fail(DocumentError::version(document.format_version));
  }
  return {};
}

// Two validators share this step. The stored pictures go first, so a fault in them is reported
// before one in the rest of the board.
Check check_beat_board(const Document& document) {
  const core::BeatBoard& board = document.project.beat_board;
  if (auto stored = validate_stored_images(board.images); !stored) {
    return core::fail(std::move(stored).error());
  }
  return validate_beat_board(board);
}

// The steps in their fixed order; `validate_document` stops at the first
// that fails.
constexpr Step steps[] = {
    check_format,
    check_version,
    [](const Document& d) { return validate_element_ids(d.project.elements); },
    [](const Document& d) { return validate_element_texts(d.project.elements); },
    [](const Document& d) { return validate_scene_colors(d.project.elements); },
    [](const Document& d) { return validate_scene_numbers(d.project.elements); },
    [](const Document& d) { return validate_character_extensions(d.project.elements); },
    [](const Document& d) { return validate_element_styles(d.project.elements); },
    check_beat_board,
    [](const Document& d) { return validate_notes(d.project.notes, d.project.elements); },
    [](const Document& d) { return validate_characters(d.project.characters); },
    [](const Document& d) { return validate_watermark(d.project.settings.watermark); },
    [](const Document& d) { return validate_element_formats(d.project.settings.element_formats); },
    [](const Document& d) { return validate_title_lines(d.project.title_page.as_written); },
    [](const Document& d) {
      return validate_revisions(d.project.settings.revisions, d.project.elements);
    },
    [](const Document& d) { return validate_omitted_scenes(d.project.elements); },
    [](const Document& d) {
      return validate_locked_pages(d.project.settings.pages_locked_on, d.project.elements);
    },
    [](const Document& d) {
      // The revisions read here have already passed their own step above.
      return validate_issues(d.project.issues, d.project.settings.revisions);
    },
    [](const Document& d) { return validate_images(d.project.images, d.project.elements); },
    [](const Document& d) { return validate_breakdown(d.project.breakdown, d.project.elements); },
    [](const Document& d) {
      return validate_outline(d.project.outline, d.project.outline_layers, d.project.elements);
    },
    [](const Document& d) { return validate_target_length(d.project.settings.target_pages); },
    [](const Document& d) {
      return validate_page_bands(d.project.settings.header, d.project.settings.footer);
    },
    [](const Document& d) { return validate_margins(d.project.settings.margins); },
};

}  // namespace

// The failed result goes back unchanged and later steps do not run, so a document with several
// faults reports one of them.
Check validate_document(const core::BrevaneDocument& document) {
  for (const Step step : steps) {
    if (Check checked = step(document); !checked) return checked;
  }
  return {};
}

}  // namespace brevane::format
