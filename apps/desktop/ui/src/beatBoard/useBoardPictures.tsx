/**
 * Pictures on beats: the hidden file chooser behind "Add Picture…", and pasting a copied picture
 * onto the one selected beat. A file that cannot be read leaves the board as it was and says so.
 */

import { useRef, type ClipboardEvent } from "react";
import { boardPictureMaxSide, importPicture } from "../editor/pictures/importPicture";
import { setBeatPicture } from "../model/beats";
import type { NormalBeatBoard } from "../model/boardRecords";
import { inField } from "./boardKeys";

interface PicturesContext {
  board: NormalBeatBoard;
  selection: readonly string[];
  change: (f: (board: NormalBeatBoard) => NormalBeatBoard) => void;
  status: (message: string) => void;
}

/** The chooser, its element and the paste handler of the viewport. */
export function useBoardPictures(context: PicturesContext) {
  const fileRef = useRef<HTMLInputElement>(null);
  const target = useRef<string | null>(null);
  const latest = useRef(context);
  latest.current = context;

  const addPicture = async (beatId: string, file: File) => {
    try {
      const image = await importPicture(file, boardPictureMaxSide);
      latest.current.change((b) => setBeatPicture(b, beatId, image));
    } catch {
      latest.current.status(`${file.name || "That"} could not be read as a picture.`);
    }
  };

  const choosePicture = (beatId: string) => {
    target.current = beatId;
    fileRef.current?.click();
  };

  const onPaste = (e: ClipboardEvent<HTMLElement>) => {
    if (inField(e.target)) return;
    const file = [...e.clipboardData.files].find((f) => f.type.startsWith("image/"));
    if (!file) return;
    e.preventDefault();
    const { board, selection } = latest.current;
    const beats = selection.filter((id) => board.beats.some((b) => b.id === id));
    if (beats.length !== 1) {
      latest.current.status("Select one beat, then paste the picture onto it.");
      return;
    }
    void addPicture(beats[0]!, file);
  };

  const chooser = (
    <input
      ref={fileRef}
      type="file"
      accept="image/*"
      hidden
      onChange={(e) => {
        const file = e.target.files?.[0];
        const beatId = target.current;
        // Emptied at once, so that the same file can be chosen again.
        e.target.value = "";
        if (file && beatId) void addPicture(beatId, file);
      }}
    />
  );

  return { choosePicture, onPaste, chooser };
}
