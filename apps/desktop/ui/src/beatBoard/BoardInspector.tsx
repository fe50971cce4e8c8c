/**
 * The details panel beside the board: the page for what is selected (one beat, one group, one
 * connection, several items) or, with nothing selected, the board's figures and a short help.
 */

import { memo } from "react";
import { ColorSwatchPicker } from "../kit/ColorSwatchPicker";
import { InspectorAction, InspectorField } from "../kit/InspectorField";
import type { BeatConnection, BeatGroup } from "../model/document";
import { updateGroup } from "../model/boardRecords";
import { beatsInGroup, boardGroupKinds, groupKindLabel, groupKindLabels } from "./model/groups";
import { structureHubInfo, structureStepInfo } from "./model/structureRefs";
import { untitledBeat } from "./boardTexts";
import {
  BeatDetailsPage,
  DuplicateDeleteActions,
  type BeatDetailsPageProps,
} from "./BeatDetailsPage";

interface BoardInspectorProps extends Omit<BeatDetailsPageProps, "beat" | "groups"> {
  selection: readonly string[];
  membership: ReadonlyMap<string, readonly string[]>;
  /** Beats matching the active filter, or null while no filter is active. */
  matching: number | null;
}

function BoardInspectorView(props: BoardInspectorProps) {
  const { board, selection } = props;
  const one = selection.length === 1 ? selection[0]! : undefined;
  const beat = one ? board.beats.find((b) => b.id === one) : undefined;
  const group = one ? board.groups.find((g) => g.id === one) : undefined;
  const connection = one ? board.connections.find((c) => c.id === one) : undefined;
  let page;
  if (beat) {
    page = (
      <BeatDetailsPage
        key={beat.id}
        {...props}
        beat={beat}
        groups={props.membership.get(beat.id) ?? []}
      />
    );
  } else if (group) page = <GroupDetailsPage key={group.id} {...props} group={group} />;
  else if (connection)
    page = <ConnectionDetailsPage key={connection.id} {...props} connection={connection} />;
  else if (selection.length > 1) page = <SelectionDetailsPage {...props} />;
  else page = <BoardSummaryPage {...props} />;
  return (
    // Focusable so that a long summary with no controls in it still scrolls by keys.
    <aside className="board-inspector" aria-label="Beat details" data-board-overlay="" tabIndex={0}>
      {page}
    </aside>
  );
}

/** Memoised: a drag on the board does not draw the panel again. */
export const BoardInspector = memo(BoardInspectorView);

function BoardSummaryPage({ board, matching }: BoardInspectorProps) {
  const linked = board.beats.filter((b) => (b.scene_ids ?? []).length > 0).length;
  const figures: [string, number][] = [
    ["Beats", board.beats.length],
    ["Linked to scenes", linked],
    ["Not linked yet", board.beats.length - linked],
    ["Groups", board.groups.length],
    ["Connections", board.connections.length],
  ];
  if (matching !== null) figures.push(["Matching the filter", matching]);
  return (
    <>
      <h2 className="board-inspector__title">Beat Board</h2>
      <dl className="board-inspector__figures">
        {figures.map(([label, value]) => (
          <div key={label}>
            <dt>{label}</dt>
            <dd>{value}</dd>
          </div>
        ))}
      </dl>
      <ul className="board-inspector__help">
        <li>
          <kbd>Double-click</kbd> anywhere to add a beat. Type, then <kbd>Enter</kbd> to finish or{" "}
          <kbd>Tab</kbd> for the next beat.
        </li>
        <li>
          Double-click a beat's title to change it, or below the title to write its description.
        </li>
        <li>
          <kbd>Drag</kbd> empty space to move around; <kbd>Ctrl</kbd> + scroll (or pinch) to zoom.
        </li>
        <li>
          <kbd>Shift</kbd> + drag to select several beats; then align them here.
        </li>
        <li>
          Drag the <span className="board-inspector__dot" /> on a beat's edge to another beat to
          connect them, or to empty space to make the next beat.
        </li>
        <li>Drop a beat on a scene in the Scenes list to link it to that scene.</li>
        <li>
          Hold <kbd>Alt</kbd> while dragging to turn snapping off.
        </li>
      </ul>
    </>
  );
}

function GroupDetailsPage(props: BoardInspectorProps & { group: BeatGroup }) {
  const { board, group, commands } = props;
  const step = structureStepInfo(group);
  const hub = step ? undefined : structureHubInfo(group);
  const set = (field: string, fn: (g: BeatGroup) => BeatGroup) =>
    props.change((b) => updateGroup(b, group.id, fn), `${field}:${group.id}`);
  const inside = beatsInGroup(group, board.beats);
  const kind = (boardGroupKinds as readonly string[]).includes(group.kind) ? group.kind : "custom";
  let kindLine: string = groupKindLabel(group.kind);
  if (step)
    kindLine = `${step.template.name} · step ${step.index + 1} of ${step.template.steps.length}`;
  else if (hub) kindLine = `${hub.template.name} · centre`;
  return (
    <>
      <h2 className="board-inspector__title">
        {group.name || step?.step.name || hub?.template.name || "Group"}
      </h2>
      <p className="board-inspector__kind">{kindLine}</p>
      {(step || hub) && (
        <div className="board-inspector__about">
          {step?.step.when && <p>{step.step.when}</p>}
          <p>{step ? step.step.about : hub?.hub.about}</p>
          {step && <p className="board-inspector__ask">{step.step.ask}</p>}
        </div>
      )}
      <InspectorField label="Name">
        <input
          aria-label="Name"
          placeholder={hub ? hub.hub.placeholder : "Name this group"}
          spellCheck={false}
          value={group.name}
          onChange={(e) => set("name", (g) => ({ ...g, name: e.target.value }))}
        />
      </InspectorField>
      <InspectorField label="Kind">
        <select
          aria-label="Kind"
          value={kind}
          onChange={(e) => set("kind", (g) => ({ ...g, kind: e.target.value }))}
        >
          {boardGroupKinds.map((k) => (
            <option key={k} value={k}>
              {groupKindLabels[k]}
            </option>
          ))}
        </select>
      </InspectorField>
      <InspectorField label="Colour">
        <ColorSwatchPicker
          value={group.color}
          label="Group colour"
          onChange={(color) =>
            set("color", (g) => {
              const next = { ...g, color };
              if (!color) delete next.color;
              return next;
            })
          }
        />
      </InspectorField>
      <InspectorField label="Beats inside">
        {inside.length === 0 ? (
          <p className="board-inspector__note">
            Drag beats into this area to add them. A beat belongs to every group its centre is in,
            so acts and storylines can overlap.
          </p>
        ) : (
          <>
            <p className="board-inspector__note">
              {inside.length === 1 ? "1 beat" : `${inside.length} beats`}. Moving the group moves
              them too.
            </p>
            <button
              type="button"
              className="link-button"
              onClick={() => commands.select(inside.map((b) => b.id))}
            >
              Select its beats
            </button>
          </>
        )}
      </InspectorField>
      <DuplicateDeleteActions
        commands={commands}
        ids={[group.id]}
        shortcuts
        deleteLabel={step ? "Delete step" : hub ? `Delete ${hub.template.name}` : "Delete group"}
        deleteTitle={
          step
            ? "Deletes the step and the beats in it"
            : hub
              ? "Deletes the whole structure and the beats in its steps"
              : "Deletes the group only; its beats stay on the board"
        }
      />
    </>
  );
}

function ConnectionDetailsPage(props: BoardInspectorProps & { connection: BeatConnection }) {
  const { board, connection, commands } = props;
  const titleOf = (id: string) => board.beats.find((b) => b.id === id)?.title || untitledBeat;
  const set = (field: string, fn: (c: BeatConnection) => BeatConnection) =>
    props.change(
      (b) => ({
        ...b,
        connections: b.connections.map((c) => (c.id === connection.id ? fn(c) : c)),
      }),
      `${field}:${connection.id}`,
    );
  return (
    <>
      <h2 className="board-inspector__title">Connection</h2>
      <div className="board-inspector__ends">
        <button
          type="button"
          className="link-button"
          onClick={() => commands.select([connection.from])}
        >
          {titleOf(connection.from)}
        </button>
        <span>↓</span>
        <button
          type="button"
          className="link-button"
          onClick={() => commands.select([connection.to])}
        >
          {titleOf(connection.to)}
        </button>
      </div>
      <InspectorField label="Label">
        <input
          aria-label="Label"
          placeholder="leads to, sets up, pays off…"
          spellCheck={false}
          value={typeof connection.label === "string" ? connection.label : ""}
          onChange={(e) =>
            set("label", (c) => {
              const { label: _old, ...rest } = c;
              return e.target.value ? { ...rest, label: e.target.value } : rest;
            })
          }
        />
      </InspectorField>
      <div className="board-inspector__actions">
        <InspectorAction
          icon="swap"
          label="Reverse"
          onClick={() => set("reverse", (c) => ({ ...c, from: c.to, to: c.from }))}
        />
        <InspectorAction
          icon="trash"
          label="Delete"
          danger
          onClick={() => commands.deleteIds([connection.id])}
        />
      </div>
    </>
  );
}

const alignButtons = [
  ["left", "alignLeft", "Align left edges"],
  ["centerX", "alignCenterX", "Align centres horizontally"],
  ["right", "alignRight", "Align right edges"],
  ["top", "alignTop", "Align top edges"],
  ["centerY", "alignCenterY", "Align middles vertically"],
  ["bottom", "alignBottom", "Align bottom edges"],
] as const;

function SelectionDetailsPage(props: BoardInspectorProps) {
  const { board, selection, commands } = props;
  const beats = board.beats.filter((b) => selection.includes(b.id));
  const colors = new Set(beats.map((b) => b.color ?? ""));
  const shared = colors.size === 1 ? [...colors][0] : undefined;
  return (
    <>
      <h2 className="board-inspector__title">{selection.length} selected</h2>
      <InspectorField label="Align">
        <div className="board-inspector__row">
          {alignButtons.map(([mode, icon, label]) => (
            <InspectorAction
              key={mode}
              icon={icon}
              label=""
              title={label}
              onClick={() => commands.align(mode)}
            />
          ))}
        </div>
      </InspectorField>
      <InspectorField label="Distribute">
        <div className="board-inspector__row">
          <button
            type="button"
            className="inspector-action"
            aria-label="Space evenly left to right"
            title="Space evenly left to right"
            disabled={selection.length < 3}
            onClick={() => commands.distribute("x")}
          >
            Left to right
          </button>
          <button
            type="button"
            className="inspector-action"
            aria-label="Space evenly top to bottom"
            title="Space evenly top to bottom"
            disabled={selection.length < 3}
            onClick={() => commands.distribute("y")}
          >
            Top to bottom
          </button>
        </div>
      </InspectorField>
      {beats.length > 0 && (
        <InspectorField label="Colour">
          <ColorSwatchPicker
            value={shared || undefined}
            label="Colour for the selected beats"
            onChange={(color) =>
              commands.colorIds(
                beats.map((b) => b.id),
                color ?? null,
              )
            }
          />
        </InspectorField>
      )}
      <DuplicateDeleteActions commands={commands} ids={selection} />
    </>
  );
}
