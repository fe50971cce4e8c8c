// What the frame takes from co-writing: the session hook that wires it into the frame.

export { useAppSession } from "./host/useAppSession";
export type { AppCollaboration } from "./host/useAppSession";
