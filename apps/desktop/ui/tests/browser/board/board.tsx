// The Beat Board view on a page of its own for the browser tests, with a minimal host: changes
// are applied to the stored board at once, and the board, the status messages and the stored
// preferences are exposed on window.boardTest. The hash chooses the start: `board` (JSON of the
// stored board), `prefs` (the stored preferences text), `structure` (the last structure id),
// `scenes` (a number of scenes) and `view` (JSON of a saved view).
import { useState } from "react";
import { createRoot } from "react-dom/client";
import "../../../src/styles/index.css";
import { BeatBoardView } from "../../../src/beatBoard/BeatBoardCanvas";
import { compactBeatBoard, normalizeBeatBoard } from "../../../src/model/boardRecords";
import type { BeatBoard } from "../../../src/model/document";

const params = new URLSearchParams(location.hash.slice(1));
const stored = new Map<string, string>();
if (params.has("prefs")) stored.set("brevane.beat-board-prefs", params.get("prefs")!);
if (params.has("structure")) stored.set("brevane.beat-board-structure", params.get("structure")!);

interface BoardTest {
  board: BeatBoard | undefined;
  status: string[];
  storage: Map<string, string>;
  view: unknown;
  undo: number;
  redo: number;
}
const test: BoardTest = {
  board: params.has("board") ? (JSON.parse(params.get("board")!) as BeatBoard) : undefined,
  status: [],
  storage: stored,
  view: null,
  undo: 0,
  redo: 0,
};
(window as unknown as { boardTest: BoardTest }).boardTest = test;

const scenes = Array.from({ length: Number(params.get("scenes") ?? 0) }, (_, i) => ({
  id: `scene-${i + 1}`,
  label: `INT. ROOM ${i + 1} - DAY`,
  position: i + 1,
}));
const saved = params.has("view") ? JSON.parse(params.get("view")!) : undefined;

function Host() {
  const [board, setBoard] = useState(test.board);
  return (
    // One row filling the window, as the frame's workspace row gives the board in the app.
    <div
      className="workspace workspace--beat-board"
      style={{ height: "100vh", gridTemplateRows: "minmax(0, 1fr)" }}
    >
      <BeatBoardView
        board={normalizeBeatBoard(board)}
        scenes={scenes}
        characters={["OLIVER", "EMMA"]}
        scenesOpen={scenes.length > 0}
        savedViewport={() => saved}
        onViewportChange={(view) => (test.view = view)}
        onChange={(change) => {
          const before = normalizeBeatBoard(test.board);
          const next = change(before);
          if (next === before) return;
          test.board = compactBeatBoard(next);
          setBoard(test.board);
        }}
        onUndo={() => (test.undo += 1)}
        onRedo={() => (test.redo += 1)}
        onJumpToScene={() => undefined}
        onSendToScript={() => undefined}
        onBack={() => undefined}
        onStatus={(message) => test.status.push(message)}
        storage={{
          read: (key) => stored.get(key) ?? null,
          write: (key, text) => stored.set(key, text),
        }}
      />
    </div>
  );
}

createRoot(document.getElementById("root")!).render(<Host />);
