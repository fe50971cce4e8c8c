// A comparison of two versions shown scene by scene: the counts, what the production should look
// at, and each changed line with its words struck through or inserted.

import { useState } from "react";
import type { ChangeEntry, VersionComparison } from "./compareVersions";
import { comparableText } from "./compareVersions";
import { changeKindLabels } from "./changeSummary";
import { productionFlagLabels } from "./productionFlags";

interface ChangeReviewProps {
  diff: VersionComparison;
  caption: string;
  onJump?: (id: string) => void;
}

const typeLabel = (type: string) => type.replaceAll("_", " ");
const kinds = ["added", "removed", "changed", "moved"] as const;

function EntryText({ change }: { change: ChangeEntry }) {
  if (change.kind === "changed") {
    return (
      <>
        {(change.words ?? []).map((word, index) =>
          word.kind === "removed" ? (
            <del key={index}>{word.text}</del>
          ) : word.kind === "added" ? (
            <ins key={index}>{word.text}</ins>
          ) : (
            <span key={index}>{word.text}</span>
          ),
        )}
      </>
    );
  }
  const text = comparableText(change.element);
  if (change.kind === "removed") return <del>{text}</del>;
  if (change.kind === "added") return <ins>{text}</ins>;
  return <>{text}</>;
}

export function ChangeReview({ diff, caption, onJump }: ChangeReviewProps) {
  const [open, setOpen] = useState(
    () => new Set(diff.scenes.slice(0, 3).map((scene) => scene.sceneId ?? "")),
  );
  const toggle = (key: string) =>
    setOpen((current) => {
      const next = new Set(current);
      if (!next.delete(key)) next.add(key);
      return next;
    });
  const none = kinds.every((kind) => diff.counts[kind] === 0);
  return (
    <div className="change-review">
      <div className="change-review__summary">
        <strong>{caption}</strong>
        <span>
          Scenes <b>{diff.scenes.length}</b>
        </span>
        {kinds.map((kind) => (
          <span key={kind}>
            {changeKindLabels[kind]} <b>{diff.counts[kind]}</b>
          </span>
        ))}
      </div>
      {diff.flags.length > 0 && (
        <section className="change-review__flags" aria-label="For the production">
          <h4>For the production</h4>
          {diff.flags.map((flag, index) => (
            <div key={index} className="change-flag">
              <span className="change-flag__label">{productionFlagLabels[flag.kind]}</span>
              <span>
                {flag.subject}
                {flag.detail ? ` · ${flag.detail}` : ""}{" "}
                {flag.sceneId != null && onJump ? (
                  <button
                    type="button"
                    className="revisions-link"
                    onClick={() => onJump(flag.sceneId!)}
                  >
                    {flag.scene}
                  </button>
                ) : (
                  <span className="change-flag__scene">{flag.scene}</span>
                )}
              </span>
            </div>
          ))}
        </section>
      )}
      {none ? (
        <p className="change-review__none">No changes.</p>
      ) : (
        diff.scenes.map((scene) => {
          const key = scene.sceneId ?? "";
          const count = scene.changes.length;
          return (
            <section key={key} className="change-scene">
              <button
                type="button"
                className="change-scene__header"
                aria-expanded={open.has(key)}
                onClick={() => toggle(key)}
              >
                <span>{scene.number ? `Scene ${scene.number}` : "Scene"}</span>
                <span className="change-scene__heading">{scene.heading}</span>
                <span>
                  {count} {count === 1 ? "change" : "changes"}
                </span>
              </button>
              {open.has(key) &&
                scene.changes.map((change, index) => (
                  <div key={index} className={`change change--${change.kind}`}>
                    <span className="change__type">{typeLabel(change.element.type)}</span>
                    <span className="change__text">
                      <EntryText change={change} />
                      {change.retyped && change.before
                        ? ` (was ${typeLabel(change.before.type)})`
                        : ""}
                    </span>
                    <span className="change__kind">{changeKindLabels[change.kind]}</span>
                    {change.kind !== "removed" && onJump ? (
                      <button
                        type="button"
                        className="revisions-link"
                        onClick={() => onJump(change.element.id)}
                      >
                        Show
                      </button>
                    ) : (
                      <span />
                    )}
                  </div>
                ))}
            </section>
          );
        })
      )}
      <p className="change-review__legend">
        <del>Removed</del>
        <ins>Added</ins>
      </p>
    </div>
  );
}
