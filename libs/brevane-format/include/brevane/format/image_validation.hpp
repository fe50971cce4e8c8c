#pragma once
/// The rules over stored pictures that `validate_document` runs: a list of
/// `EmbeddedImage` records (the document's own, and the Beat Board's), and
/// the pictures elements show.
///
/// Each answers its result or the first rule that fails; nothing is changed.
/// The Base64 text is decoded only far enough to know it is canonical
/// (`is_canonical_base64`, from `base64.hpp`); the picture's bytes are not
/// looked at.

#include <span>
#include <string_view>
#include <unordered_set>

#include "brevane/core/element.hpp"
#include "brevane/core/embedded_image.hpp"
#include "brevane/core/result.hpp"
#include "brevane/core/uuid.hpp"
#include "brevane/format/base64.hpp"
#include "brevane/format/document_error.hpp"

namespace brevane::format {

/// Image by image, every rule on one image before the next (`Image` unless
/// noted): its id is new in this list; the media type is exactly
/// "image/png" or "image/jpeg"; both pixel sizes are above 0; the data is
/// canonical Base64; the name holds no NUL (`NulInText`). Answers the set of
/// the images' ids.
core::Result<std::unordered_set<core::Uuid>, DocumentError> validate_stored_images(
    std::span<const core::EmbeddedImage> images);

/// The document's stored images by `validate_stored_images`, then every
/// element showing a picture: the top-level elements in order, then those
/// kept in omitted scenes, holder by holder. Each must be an action, shot,
/// general text or centred line; its picture must name a stored image; its
/// width, then height, must be above 0 and at most 20 inches. Failures are
/// `Image`.
core::Result<void, DocumentError> validate_images(
    std::span<const core::EmbeddedImage> images, std::span<const core::ScreenplayElement> elements);

}  // namespace brevane::format
