/**
 * `useSpellingOverlay`: the hook a text input or text area calls to have its misspelt words
 * underlined and a spelling menu on right-click. The field turns the web view's own spell checking
 * off and renders `overlay` right after itself, in the same parent.
 */

import {
  useCallback,
  useContext,
  useEffect,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  type MouseEvent,
  type ReactNode,
  type RefObject,
} from "react";
import {
  SpellingContext,
  findMisspellings,
  misspellingPieces,
  overlayGeometry,
  replaceFieldText,
  sameGeometry,
  type OverlayGeometry,
  type SpellingField,
} from "./fieldOverlay";
import { FieldSpellingMenu, type FieldMenuState } from "./FieldSpellingMenu";
import { matchWordCase, straightenApostrophes } from "./spellingWords";
import "./fieldSpelling.css";

interface SpellingOverlay {
  /** The copy with the marks and the open menu, rendered right after the field. */
  overlay: ReactNode;
  onContextMenu: (event: MouseEvent<SpellingField>) => void;
}

/** How far above and below a mark's box a right-click still counts as on the word. */
const slack = 2;

export function useSpellingOverlay(
  fieldRef: RefObject<SpellingField | null>,
  value: string,
): SpellingOverlay {
  const { enabled, known, service } = useContext(SpellingContext);
  // The service as of its latest change (answers arrived, words ignored or added): every change,
  // and another service, makes a new record, so that the words are checked anew.
  const [checker, setChecker] = useState({ service });
  if (checker.service !== service) setChecker({ service });
  useEffect(() => service?.subscribe(() => setChecker({ service })), [service]);
  const found = useMemo(
    () =>
      enabled && checker.service
        ? findMisspellings(value, known, checker.service)
        : { misspelled: [], pending: [] as string[] },
    [enabled, checker, value, known],
  );
  useEffect(() => {
    if (found.pending.length > 0) service?.request(found.pending);
  }, [found, service]);

  const marked = found.misspelled.length > 0;
  const [geometry, setGeometry] = useState<OverlayGeometry | null>(null);
  const copyRef = useRef<HTMLDivElement>(null);
  // Measured when the first mark appears, after every change of the text and whenever the field
  // changes size; an unchanged box keeps the same geometry object, so it costs no second render.
  const measure = useCallback(() => {
    const field = fieldRef.current;
    const next = field ? overlayGeometry(field) : null;
    setGeometry((was) => (sameGeometry(was, next) ? was : next));
  }, [fieldRef]);
  useLayoutEffect(() => {
    if (marked) measure();
    else setGeometry(null);
  }, [marked, measure]);
  // A keystroke measures in the next frame, after the browser's own layout, rather than forcing
  // one in the middle of the key's handling.
  useEffect(() => {
    if (!marked || typeof requestAnimationFrame === "undefined") return;
    const frame = requestAnimationFrame(measure);
    return () => cancelAnimationFrame(frame);
  }, [marked, value, measure]);
  useEffect(() => {
    const field = fieldRef.current;
    if (!marked || !field || typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver(measure);
    observer.observe(field);
    return () => observer.disconnect();
  }, [fieldRef, marked, measure]);

  // The copy scrolls with the field: after every render and on the field's scroll, input and
  // key-up events, in the next frame (before it is painted), so that reading the field's scroll
  // position never forces a layout in the middle of a keystroke.
  const scrollFrame = useRef(0);
  const followScroll = useCallback(() => {
    if (scrollFrame.current !== 0) return;
    scrollFrame.current = requestAnimationFrame(() => {
      scrollFrame.current = 0;
      const copy = copyRef.current;
      const field = fieldRef.current;
      if (!copy || !field) return;
      copy.scrollTop = field.scrollTop;
      copy.scrollLeft = field.scrollLeft;
    });
  }, [fieldRef]);
  useEffect(() => {
    if (geometry) followScroll();
  });
  useEffect(() => {
    const field = fieldRef.current;
    if (!field || !geometry) return;
    const events = ["scroll", "input", "keyup"] as const;
    for (const name of events) field.addEventListener(name, followScroll);
    return () => {
      for (const name of events) field.removeEventListener(name, followScroll);
    };
  }, [fieldRef, geometry, followScroll]);
  useEffect(() => () => cancelAnimationFrame(scrollFrame.current), []);

  const [menu, setMenu] = useState<FieldMenuState | null>(null);
  const asked = useRef(0);

  const onContextMenu = (event: MouseEvent<SpellingField>) => {
    const copy = copyRef.current;
    if (!copy || !service) return;
    const { clientX: x, clientY: y } = event;
    let from: number | null = null;
    let above = y;
    for (const span of copy.querySelectorAll<HTMLElement>(".tovikcheck-error")) {
      const hit = [...span.getClientRects()].find(
        (box) => x >= box.left && x <= box.right && y >= box.top - slack && y <= box.bottom + slack,
      );
      if (hit) {
        from = Number(span.dataset.from);
        above = Math.min(y, hit.top);
        break;
      }
    }
    const word = found.misspelled.find((candidate) => candidate.from === from);
    if (!word) return;
    event.preventDefault();
    const opening = ++asked.current;
    setMenu({ x, y, above, word, suggestions: null });
    void service.suggest(straightenApostrophes(word.word)).then((list) => {
      if (asked.current !== opening) return;
      setMenu((open) =>
        open && open.word === word
          ? { ...open, suggestions: list.map((text) => matchWordCase(word.word, text)) }
          : open,
      );
    });
  };

  const replace = (word: FieldMenuState["word"], text: string) => {
    const field = fieldRef.current;
    if (!field || field.value.slice(word.from, word.to) !== word.word) return;
    replaceFieldText(field, word.from, word.to, text);
  };

  const pieces = geometry ? misspellingPieces(value, found.misspelled) : [];
  const overlay = (
    <>
      {geometry && (
        <div ref={copyRef} className="tovikcheck-field" aria-hidden="true" style={geometry.style}>
          {pieces.map((piece, index) =>
            "from" in piece ? (
              <span key={index} className="tovikcheck-error" data-from={piece.from}>
                {piece.text}
              </span>
            ) : (
              piece.text
            ),
          )}
          {"\u200b"}
        </div>
      )}
      {menu && service && (
        <FieldSpellingMenu
          menu={menu}
          service={service}
          onClose={() => {
            asked.current++;
            setMenu(null);
          }}
          onReplace={(text) => replace(menu.word, text)}
        />
      )}
    </>
  );
  return { overlay, onContextMenu };
}
