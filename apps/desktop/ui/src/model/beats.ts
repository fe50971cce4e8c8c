/**
 * Beats and what they carry: pictures, links to scenes, a free spot for a new card, and the
 * removal and duplication of beats and groups with the connections between them.
 */

import type { Beat, BeatConnection, BeatGroup, EmbeddedImage } from "./document";
import { minBeatSize, readStructureRef, updateBeat, type NormalBeatBoard } from "./boardRecords";
import type { BoardPoint } from "./boardRects";

/** The part of a card's width a picture does not use. */
const beatPictureInset = 26;
/** The tallest a picture may be drawn on a card. */
const maxBeatPictureHeight = 360;

/** For each scene id, the beats linked to it in board order (twice when linked twice). */
export function beatsByScene(board: NormalBeatBoard): Map<string, Beat[]> {
  const byScene = new Map<string, Beat[]>();
  for (const beat of board.beats) {
    for (const sceneId of beat.scene_ids ?? []) {
      const list = byScene.get(sceneId);
      if (list) list.push(beat);
      else byScene.set(sceneId, [beat]);
    }
  }
  return byScene;
}

/** The board image the beat shows, if any. */
export function beatPicture(board: NormalBeatBoard, beat: Beat): EmbeddedImage | undefined {
  if (!beat.image_id) return undefined;
  return board.images?.find((image) => image.id === beat.image_id);
}

function positiveOr1(value: number): number {
  return Number.isFinite(value) ? Math.max(1, value) : 1;
}

/** The height a picture takes on a card of the given width, at its own proportions. */
function pictureHeight(image: EmbeddedImage, cardWidth: number): number {
  const pixelHeight = Number.isFinite(image.pixel_height) ? image.pixel_height : 0;
  const scaled =
    (positiveOr1(cardWidth - beatPictureInset) * pixelHeight) / positiveOr1(image.pixel_width);
  return Math.round(Math.min(maxBeatPictureHeight, scaled));
}

/**
 * The beat shows `image` (or no picture when none is given), its card growing or shrinking by the
 * pictures' heights. The new image replaces any stored image with its id; an old picture stays in
 * "images" until compacting drops it. The same board when there is nothing to do.
 */
export function setBeatPicture(
  board: NormalBeatBoard,
  beatId: string,
  image: EmbeddedImage | null | undefined,
): NormalBeatBoard {
  const beat = board.beats.find((b) => b.id === beatId);
  if (!beat) return board;
  const old = beatPicture(board, beat);
  if (!image && !old) return board;
  let height = beat.height;
  if (old) height -= pictureHeight(old, beat.width);
  if (image) height += pictureHeight(image, beat.width);
  height = Math.max(minBeatSize.height, height);
  const images = image
    ? [...(board.images ?? []).filter((stored) => stored.id !== image.id), image]
    : board.images;
  const next = updateBeat(board, beatId, (b) => {
    const changed: Beat = { ...b, height };
    if (image) changed.image_id = image.id;
    else delete changed.image_id;
    return changed;
  });
  return images ? { ...next, images } : next;
}

/** Where a new beat may go near `point` without covering another beat's corner. */
export function freeBeatSpot(board: NormalBeatBoard, point: BoardPoint): BoardPoint {
  let { x, y } = point;
  for (let moves = 0; moves < 50; moves += 1) {
    const crowded = board.beats.some(
      (beat) => Math.abs(beat.x - x) < 12 && Math.abs(beat.y - y) < 12,
    );
    if (!crowded) break;
    x += 24;
    y += 24;
  }
  return { x, y };
}

/**
 * The board without the listed beats and groups, and without every connection that is listed or
 * lost an end. Pictures stay; compacting drops those no beat shows.
 */
export function removeItems(
  board: NormalBeatBoard,
  ids: ReadonlySet<string> | readonly string[],
): NormalBeatBoard {
  const set = ids instanceof Set ? ids : new Set(ids);
  const beats = board.beats.filter((beat) => !set.has(beat.id));
  const remaining = new Set(beats.map((beat) => beat.id));
  return {
    ...board,
    beats,
    groups: board.groups.filter((group) => !set.has(group.id)),
    connections: board.connections.filter(
      (c) => !set.has(c.id) && remaining.has(c.from) && remaining.has(c.to),
    ),
  };
}

/**
 * Copies of the listed beats and then groups, `offset` further right and down, with the
 * connections between copied beats. Copies of one structure placement share one new placement.
 * Returns the new ids of the copied beats and then groups.
 */
export function duplicateItems(
  board: NormalBeatBoard,
  ids: ReadonlySet<string> | readonly string[],
  offset = 24,
): { board: NormalBeatBoard; ids: string[] } {
  const set = ids instanceof Set ? ids : new Set(ids);
  const copyOf = new Map<string, string>();
  const copy = <T extends Beat | BeatGroup>(item: T): T => {
    const id = crypto.randomUUID();
    copyOf.set(item.id, id);
    return { ...item, id, x: item.x + offset, y: item.y + offset };
  };
  const beats = board.beats.filter((beat) => set.has(beat.id)).map(copy);
  const beatCopies = new Map(copyOf);
  const instances = new Map<string, string>();
  const groups = board.groups
    .filter((group) => set.has(group.id))
    .map((group) => {
      const copied = copy(group);
      const ref = readStructureRef(group.structure);
      if (!ref) return copied;
      let instance = instances.get(ref.instance);
      if (!instance) {
        instance = crypto.randomUUID();
        instances.set(ref.instance, instance);
      }
      return { ...copied, structure: { ...(group.structure as object), instance } };
    });
  const connections: BeatConnection[] = [];
  for (const c of board.connections) {
    const from = beatCopies.get(c.from);
    const to = beatCopies.get(c.to);
    if (from && to) {
      connections.push({ ...c, id: crypto.randomUUID(), from, to });
    }
  }
  return {
    board: {
      ...board,
      beats: [...board.beats, ...beats],
      groups: [...board.groups, ...groups],
      connections: [...board.connections, ...connections],
    },
    ids: [...beats, ...groups].map((item) => item.id),
  };
}
