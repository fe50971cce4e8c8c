#pragma once
/// The Beat Board: cards (beats) placed freely on a plane, named frames
/// (groups), arrows from one beat to another (connections) and the pictures
/// beats show.
///
/// Plain data only; the JSON form is `beat_board_json` in the format
/// library, the rules a valid board keeps are `validate_beat_board` there.
/// Positions and sizes are board units (one pixel at zoom 1), x to the
/// right, y downwards; negative positions are ordinary places.

#include <optional>
#include <string>
#include <vector>

#include "brevane/core/cast_list.hpp"
#include "brevane/core/element.hpp"
#include "brevane/core/embedded_image.hpp"
#include "brevane/core/uuid.hpp"

namespace brevane::core {

/// The rectangle of a beat or a group: top-left corner and size.
struct BoardRect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  friend bool operator==(const BoardRect&, const BoardRect&) = default;
};

/// One card of the board.
struct Beat {
  Uuid id;
  std::string title;
  std::string body;
  /// A palette name or "#rrggbb"; an empty text is a colour that is set.
  std::optional<std::string> color;
  /// Free tags, in order; duplicates allowed.
  std::vector<std::string> tags;
  /// Character names as the writer typed them.
  std::vector<std::string> characters;
  /// The scene headings of the script the beat is linked to.
  std::vector<Uuid> scene_ids;
  /// The picture shown on the card: an id among the board's own `images`.
  std::optional<Uuid> image_id;
  BoardRect rect;
  /// Undeclared JSON keys, written back after the declared ones.
  ExtraFields extra_fields;
};

/// A named frame on the board.
struct BeatGroup {
  Uuid id;
  std::string name;
  /// What the group stands for ("act", "sequence", ...); any text is kept.
  std::string kind = default_beat_group_kind();
  std::optional<std::string> color;
  BoardRect rect;
  /// Undeclared JSON keys; groups placed from a structure template keep
  /// their "structure" here.
  ExtraFields extra_fields;
};

/// An arrow from one beat to another; A to B and B to A are two arrows.
struct BeatConnection {
  Uuid id;
  Uuid from;
  Uuid to;
  std::string label;
  /// Undeclared JSON keys, written back after the declared ones.
  ExtraFields extra_fields;
};

/// The board of a document (the project's "beat_board").
struct BeatBoard {
  std::vector<Beat> beats;
  std::vector<BeatGroup> groups;
  std::vector<BeatConnection> connections;
  /// The pictures beats show; a list of the board's own, apart from the
  /// project's images.
  std::vector<EmbeddedImage> images;
  /// Undeclared JSON keys, written back after the declared ones.
  ExtraFields extra_fields;
};

/// True when the board holds nothing to store: no beats, groups,
/// connections or images and no undeclared keys. An empty board is not
/// written at all.
inline bool is_empty_beat_board(const BeatBoard& board) {
  return board.beats.empty() && board.groups.empty() && board.connections.empty() &&
         board.images.empty() && board.extra_fields == nullptr;
}

}  // namespace brevane::core
