// The outline editor's scene popup: a scene's heading, preview and length under (or above) its
// box in the scene strip, with a way to go to it.

import { useEffect, useLayoutEffect, useRef, useState } from "react";
import type { OutlineScene } from "./outlinePageMap";
import { formatPageLength } from "../../model/pageSpans";

/** Props of `OutlineScenePopup`. */
interface OutlineScenePopupProps {
  scene: OutlineScene;
  /** The scene box the popup belongs to, in window coordinates. */
  anchor: DOMRect;
  onGo: () => void;
  onClose: () => void;
}

const width = 320;
const inset = 8;

/** A scene's heading, preview and length under (or above) its box in the scene strip. */
export function OutlineScenePopup({ scene, anchor, onGo, onClose }: OutlineScenePopupProps) {
  const ref = useRef<HTMLDivElement>(null);
  const [top, setTop] = useState(anchor.bottom + 6);
  useLayoutEffect(() => {
    const height = ref.current?.offsetHeight ?? 0;
    const below = anchor.bottom + 6;
    setTop(below + height > window.innerHeight ? Math.max(inset, anchor.top - 6 - height) : below);
  }, [anchor]);
  useEffect(() => {
    const onDown = (event: PointerEvent) => {
      const target = event.target as Element | null;
      if (ref.current?.contains(target) || target?.closest?.(".outline-lanes__scene")) return;
      onClose();
    };
    const onKey = (event: KeyboardEvent) => event.key === "Escape" && onClose();
    document.addEventListener("pointerdown", onDown, true);
    document.addEventListener("keydown", onKey);
    return () => {
      document.removeEventListener("pointerdown", onDown, true);
      document.removeEventListener("keydown", onKey);
    };
  }, [onClose]);
  const left = Math.min(Math.max(inset, anchor.left), window.innerWidth - width - inset);
  return (
    <div
      ref={ref}
      className="outline-scene-popup"
      role="dialog"
      aria-label={scene.heading || "Scene"}
      style={{ left, top, width }}
    >
      <p className="outline-scene-popup__heading">{scene.heading || "UNTITLED SCENE"}</p>
      <p className="outline-scene-popup__preview">{scene.preview || "No action yet."}</p>
      <p className="outline-scene-popup__facts">
        {formatPageLength(scene.to - scene.from)} · p. {Math.floor(scene.from)}
      </p>
      <button type="button" onClick={onGo}>
        Go to scene
      </button>
    </div>
  );
}
