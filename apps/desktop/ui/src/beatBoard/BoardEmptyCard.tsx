/**
 * The card an empty board shows in its middle: how to start, and the two ways to begin.
 */

interface BoardEmptyCardProps {
  onAddBeat: () => void;
  onStructures: () => void;
}

export function BoardEmptyCard({ onAddBeat, onStructures }: BoardEmptyCardProps) {
  return (
    <div className="beat-board__empty" data-board-overlay="">
      <h2>Start your Beat Board</h2>
      <p>
        Double-click anywhere to add a beat. Type the moment, like{" "}
        <em>Oliver gives Emma the ticket</em>, then press Enter. Press Tab to go straight on to the
        next beat.
      </p>
      <div className="dialog-actions">
        <button type="button" className="dialog-button dialog-button--primary" onClick={onAddBeat}>
          Add a beat
        </button>
        <button type="button" className="dialog-button" onClick={onStructures}>
          Start from a story structure
        </button>
      </div>
      <p className="dialog-hint">
        Everything is optional: add details, groups, connections and scene links whenever you want
        them.
      </p>
    </div>
  );
}
