// The small editor of one scene's number, shown where the writer clicked the number, and where it
// is placed on the screen.

import { useLayoutEffect, useRef, useState } from "react";
import { normalizeSceneNumber } from "../../model/sceneNumbers";
import "./sceneNumbers.css";

/** Props of `SceneNumberPopover`. */
interface SceneNumberPopoverProps {
  /** The scene's label, for the popover's name. */
  label: string;
  /** The scene's current number, or empty. */
  number: string;
  /** The clicked number's top-left corner in window coordinates, or null. */
  anchor: { left: number; top: number } | null;
  /** The normalised number, or null to remove it. */
  onCommit: (number: string | null) => void;
  onClose: () => void;
}

/**
 * Where the popover stands: 12 px left of the number (at least 8 px from the window's left), its
 * bottom 6 px above the number's top (kept at least 64 px from the window's top); without an
 * anchor centred with its top at 40 % of the window's height.
 */
function popoverPlace(
  anchor: { left: number; top: number } | null,
  size: { width: number; height: number },
  windowSize: { width: number; height: number },
): { left: number; top: number } {
  if (!anchor) {
    return { left: (windowSize.width - size.width) / 2, top: windowSize.height * 0.4 };
  }
  const reference = Math.max(anchor.top, 64);
  return { left: Math.max(8, anchor.left - 12), top: reference - 6 - size.height };
}

/** The small editor of one scene's number where the writer clicked it. */
export function SceneNumberPopover(props: SceneNumberPopoverProps) {
  const [text, setText] = useState(props.number);
  const boxRef = useRef<HTMLDivElement>(null);
  const [place, setPlace] = useState<{ left: number; top: number } | null>(null);
  const finished = useRef(false);

  useLayoutEffect(() => {
    const box = boxRef.current;
    if (!box) return;
    const { width, height } = box.getBoundingClientRect();
    setPlace(
      popoverPlace(
        props.anchor,
        { width, height },
        { width: window.innerWidth, height: window.innerHeight },
      ),
    );
  }, [props.anchor]);

  const finish = (commit: boolean) => {
    if (finished.current) return;
    finished.current = true;
    if (commit) props.onCommit(normalizeSceneNumber(text));
    props.onClose();
  };

  return (
    <div
      ref={boxRef}
      className="scene-number-popover"
      role="dialog"
      aria-label={`Scene number for ${props.label}`}
      style={place ? { left: place.left, top: place.top } : { visibility: "hidden" }}
    >
      <label className="scene-number-popover__field">
        Scene number
        <input
          autoFocus
          placeholder="None"
          maxLength={16}
          value={text}
          onFocus={(event) => event.currentTarget.select()}
          onChange={(event) => setText(event.target.value)}
          onBlur={() => finish(true)}
          onKeyDown={(event) => {
            if (event.key === "Enter") {
              event.preventDefault();
              finish(true);
            } else if (event.key === "Escape") {
              event.preventDefault();
              event.stopPropagation();
              finish(false);
            }
          }}
        />
      </label>
      <p className="scene-number-popover__hint">Enter to save · Esc to cancel · empty removes it</p>
    </div>
  );
}
