/**
 * The right-click menus of the board: empty space, one beat, one group, only connections, and
 * any other selection. Each is a list of `ContextMenu` entries calling the board's commands.
 */

import type { MenuEntry, MenuItemEntry } from "../kit/ContextMenu";
import type { NormalBeatBoard } from "../model/boardRecords";
import type { AlignMode } from "./model/alignment";
import {
  beatsInGroup,
  boardGroupKinds,
  groupKindLabels,
  type BoardGroupKind,
} from "./model/groups";
import type { BoardPoint } from "../model/boardRects";
import { structureHubInfo, structureStepInfo } from "./model/structureRefs";
import type { BoardPrefs } from "./boardPrefs";
import type { BoardScene } from "./boardTexts";
import { pressLabel } from "../kit/keyboardShortcuts";

/** The commands the menus, toolbar, keys and details panel call. */
export interface BoardCommands {
  newBeatAt(point?: BoardPoint): void;
  newGroup(kind: BoardGroupKind, point?: BoardPoint): void;
  openStructures(): void;
  deleteIds(ids: readonly string[]): void;
  duplicate(ids: readonly string[]): void;
  align(mode: AlignMode): void;
  distribute(axis: "x" | "y"): void;
  colorIds(ids: readonly string[], color: string | null): void;
  tidy(instance: string): void;
  selectPlacement(instance: string): void;
  select(ids: readonly string[]): void;
  selectAllBeats(): void;
  fit(): void;
  zoomTo100(): void;
  zoomToGroup(id: string): void;
  openLinkedScene(beatId: string): void;
  choosePicture(beatId: string): void;
  removePicture(beatId: string): void;
  sendToScript(beatId: string): void;
  edit(id: string, part: "title" | "body" | "name"): void;
  newConnectedBeat(beatId: string): void;
  addBeatToStep(groupId: string): void;
  openAbout(groupId: string): void;
  togglePref(name: keyof BoardPrefs): void;
}

const item = (
  label: string,
  onSelect: () => void,
  extra: Partial<MenuItemEntry> = {},
): MenuItemEntry => ({
  type: "item",
  label,
  onSelect,
  ...extra,
});
const separator: MenuEntry = { type: "separator" };

export const groupMenuLabels: Readonly<Record<BoardGroupKind, string>> = {
  ...groupKindLabels,
  custom: "Custom group",
};

/** "Act" … "Custom group", a separator and "Story Structure…". */
function groupKindEntries(commands: BoardCommands, point?: BoardPoint): MenuEntry[] {
  return [
    ...boardGroupKinds.map((kind) =>
      item(groupMenuLabels[kind], () => commands.newGroup(kind, point)),
    ),
    separator,
    item("Story Structure…", () => commands.openStructures(), { icon: "structure" }),
  ];
}

export interface MenuInput {
  board: NormalBeatBoard;
  /** The ids the menu is for, in selection order; empty for empty space. */
  ids: readonly string[];
  point: BoardPoint;
  prefs: BoardPrefs;
  scenesById: ReadonlyMap<string, BoardScene>;
  commands: BoardCommands;
}

/** The menu's title and entries. */
export function boardMenu(input: MenuInput): { title: string; entries: MenuEntry[] } {
  const { board, ids, point, prefs, commands } = input;
  if (ids.length === 0) {
    return {
      title: "Beat Board",
      entries: [
        item("New Beat Here", () => commands.newBeatAt(point), {
          icon: "plus",
          shortcut: "Double-click",
        }),
        item("New Group Here", () => undefined, {
          icon: "group",
          children: groupKindEntries(commands, point),
        }),
        separator,
        ...(board.beats.length > 0
          ? [
              item("Select All Beats", () => commands.selectAllBeats(), {
                shortcut: pressLabel({ key: "a", mod: true }),
              }),
            ]
          : []),
        item("Fit Board to Window", () => commands.fit(), { icon: "fit", shortcut: "Shift 1" }),
        item("Zoom to 100%", () => commands.zoomTo100(), { shortcut: "Shift 0" }),
        separator,
        item("Show Grid", () => commands.togglePref("showGrid"), { checked: prefs.showGrid }),
        item("Snap to Grid", () => commands.togglePref("snapToGrid"), {
          checked: prefs.snapToGrid,
        }),
        item("Details Panel", () => commands.togglePref("inspectorOpen"), {
          checked: prefs.inspectorOpen,
        }),
      ],
    };
  }
  const beats = board.beats.filter((b) => ids.includes(b.id));
  const groups = board.groups.filter((g) => ids.includes(g.id));
  const connections = board.connections.filter((c) => ids.includes(c.id));
  if (ids.length === 1 && beats.length === 1) return beatMenu(input, beats[0]!);
  if (ids.length === 1 && groups.length === 1) return groupMenu(input, groups[0]!);
  if (connections.length === ids.length) {
    const n = connections.length;
    return {
      title: "Connection",
      entries: [
        item(
          n === 1 ? "Delete Connection" : `Delete ${n} Connections`,
          () => commands.deleteIds(ids),
          {
            icon: "trash",
            shortcut: "Delete",
            danger: true,
          },
        ),
      ],
    };
  }
  const colors = new Set(beats.map((b) => b.color ?? ""));
  const onlyBeats = groups.length === 0 && connections.length === 0;
  const value = onlyBeats && colors.size === 1 ? [...colors][0] || null : undefined;
  const spreadable = beats.length + groups.length >= 3;
  return {
    title: `${ids.length} selected`,
    entries: [
      {
        type: "colors",
        label: "Colour",
        value: value as string | null,
        onPick: (c) => commands.colorIds(ids, c),
      },
      separator,
      item("Align", () => undefined, {
        icon: "alignLeft",
        children: [
          item("Left edges", () => commands.align("left")),
          item("Centres", () => commands.align("centerX")),
          item("Right edges", () => commands.align("right")),
          item("Top edges", () => commands.align("top")),
          item("Middles", () => commands.align("centerY")),
          item("Bottom edges", () => commands.align("bottom")),
        ],
      }),
      ...(spreadable
        ? [
            item("Space Evenly", () => undefined, {
              icon: "distributeX",
              children: [
                item("Left to right", () => commands.distribute("x")),
                item("Top to bottom", () => commands.distribute("y")),
              ],
            }),
          ]
        : []),
      separator,
      item("Duplicate", () => commands.duplicate(ids), {
        icon: "duplicate",
        shortcut: pressLabel({ key: "d", mod: true }),
      }),
      item(`Delete ${ids.length} Items`, () => commands.deleteIds(ids), {
        icon: "trash",
        shortcut: "Delete",
        danger: true,
      }),
    ],
  };
}

function beatMenu(input: MenuInput, beat: NormalBeatBoard["beats"][number]) {
  const { commands, scenesById } = input;
  const hasPicture = !!beat.image_id;
  const linked = (beat.scene_ids ?? []).some((id) => scenesById.has(id));
  const entries: MenuEntry[] = [
    item("Edit Title", () => commands.edit(beat.id, "title"), { shortcut: "Enter" }),
    item("Edit Description", () => commands.edit(beat.id, "body")),
    item(hasPicture ? "Change Picture…" : "Add Picture…", () => commands.choosePicture(beat.id), {
      icon: "image",
    }),
    ...(hasPicture ? [item("Remove Picture", () => commands.removePicture(beat.id))] : []),
    item("New Connected Beat", () => commands.newConnectedBeat(beat.id), { icon: "arrow" }),
    {
      type: "colors",
      label: "Beat colour",
      value: beat.color ?? null,
      onPick: (c) => commands.colorIds([beat.id], c),
    },
    separator,
    ...(linked
      ? [item("Open Linked Scene", () => commands.openLinkedScene(beat.id), { icon: "goTo" })]
      : []),
    item("Send to Script…", () => commands.sendToScript(beat.id), { icon: "send" }),
    separator,
    item("Duplicate", () => commands.duplicate([beat.id]), {
      icon: "duplicate",
      shortcut: pressLabel({ key: "d", mod: true }),
    }),
    item("Delete Beat", () => commands.deleteIds([beat.id]), {
      icon: "trash",
      shortcut: "Delete",
      danger: true,
    }),
  ];
  return { title: beat.title || "Beat", entries };
}

function groupMenu(input: MenuInput, group: NormalBeatBoard["groups"][number]) {
  const { board, commands, point } = input;
  const step = structureStepInfo(group);
  const hub = step ? undefined : structureHubInfo(group);
  const template = step?.template ?? hub?.template;
  const instance = step?.ref.instance ?? hub?.ref.instance;
  const inside = beatsInGroup(group, board.beats);
  const entries: MenuEntry[] = [];
  if (template && instance) {
    if (step)
      entries.push(item("About This Step", () => commands.openAbout(group.id), { icon: "info" }));
    entries.push(
      item(`Select All of ${template.name}`, () => commands.selectPlacement(instance)),
      item("Tidy Up Structure", () => commands.tidy(instance), { icon: "layoutGrid" }),
      separator,
    );
  }
  entries.push(item("Rename", () => commands.edit(group.id, "name"), { shortcut: "Enter" }));
  if (step)
    entries.push(
      item("Add Beat to Step", () => commands.addBeatToStep(group.id), { icon: "plus" }),
    );
  entries.push(item("New Beat Here", () => commands.newBeatAt(point)));
  if (inside.length > 0) {
    const label = inside.length === 1 ? "Select Its Beat" : `Select Its ${inside.length} Beats`;
    entries.push(item(label, () => commands.select(inside.map((b) => b.id))));
  }
  entries.push(
    item("Zoom to Group", () => commands.zoomToGroup(group.id), { icon: "fit" }),
    {
      type: "colors",
      label: "Group colour",
      value: group.color ?? null,
      onPick: (c) => commands.colorIds([group.id], c),
    },
    separator,
    item("Duplicate", () => commands.duplicate([group.id]), {
      icon: "duplicate",
      shortcut: pressLabel({ key: "d", mod: true }),
    }),
    item(
      step ? "Delete Step" : hub ? `Delete ${hub.template.name}` : "Delete Group",
      () => commands.deleteIds([group.id]),
      {
        icon: "trash",
        shortcut: "Delete",
        danger: true,
      },
    ),
  );
  const title = group.name || step?.step.name || hub?.template.name || "Group";
  return { title, entries };
}
