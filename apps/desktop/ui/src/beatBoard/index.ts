// What the frame takes from the Beat Board: its host and the handle the ribbon drives.

export type { BeatBoardHandle } from "./BeatBoardCanvas";
export { BeatBoardHost } from "./host/BeatBoardHost";
