import type { ReactNode } from "react";
import { wherePlace } from "./guideSearch";
import type { GuideBlock } from "./guideTypes";

// Draws the guide's texts: inline markup as React elements (never as HTML), and each block kind.

const markup = /\[([^\]]*)\]\(#([\w-]+)\)|\*\*(.+?)\*\*|`([^`]+)`/g;

/** `text` with **bold**, `keys` and [links](#id); a link asks `onLink` for its article. */
export function GuideText({ text, onLink }: { text: string; onLink: (id: string) => void }) {
  const parts: ReactNode[] = [];
  let last = 0;
  for (const match of text.matchAll(markup)) {
    const at = match.index;
    if (at > last) parts.push(text.slice(last, at));
    const [, link, id, bold, key] = match;
    if (link !== undefined && id !== undefined) {
      parts.push(
        <button key={at} type="button" className="user-guide__link" onClick={() => onLink(id)}>
          {link}
        </button>,
      );
    } else if (bold !== undefined) {
      parts.push(<strong key={at}>{bold}</strong>);
    } else {
      parts.push(
        <kbd key={at} className="user-guide__key">
          {key}
        </kbd>,
      );
    }
    last = at + match[0].length;
  }
  if (last < text.length) parts.push(text.slice(last));
  return <>{parts}</>;
}

/** One block of an article. */
export function GuideBlockView({
  block,
  onLink,
}: {
  block: GuideBlock;
  onLink: (id: string) => void;
}) {
  const text = (value: string) => <GuideText text={value} onLink={onLink} />;
  switch (block.kind) {
    case "p":
      return <p>{text(block.text)}</p>;
    case "h":
      return <h4 className="user-guide__heading">{text(block.text)}</h4>;
    case "tip":
      return (
        <p className="user-guide__tip">
          <strong>Tip</strong> {text(block.text)}
        </p>
      );
    case "steps":
    case "list": {
      const items = block.items.map((item, i) => <li key={i}>{text(item)}</li>);
      return block.kind === "steps" ? (
        <ol className="user-guide__steps">{items}</ol>
      ) : (
        <ul className="user-guide__list">{items}</ul>
      );
    }
    case "where":
      return (
        <div className="user-guide__where">
          <div className="user-guide__where-label">Where to find it</div>
          {block.places.map((place, i) => {
            const { name, path } = wherePlace(place);
            return (
              <div key={i} className="user-guide__place">
                <span className="user-guide__place-name">{text(name)}</span>
                <span className="user-guide__place-path">
                  {path.map((part, j) => (
                    <span key={j}>
                      {j > 0 && <span aria-hidden="true"> › </span>}
                      {text(part)}
                    </span>
                  ))}
                </span>
              </div>
            );
          })}
        </div>
      );
    case "keys":
      return (
        <table className="user-guide__keys">
          <tbody>
            {block.rows.map(([action, keys], i) => (
              <tr key={i}>
                <th scope="row">{text(action)}</th>
                <td>
                  <kbd className="user-guide__key">{keys}</kbd>
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      );
  }
}
