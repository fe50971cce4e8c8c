// What a failed update tells the writer: the native commands fail with a message, and its kind
// decides the prompt's words and whether "Try Again" is offered (only where trying again can
// help: the network, a full disk, a failure of unknown cause). The messages and their kinds are
// shared with the native side (tests/fixtures/shared/update_failures.json).

export type UpdateFailureKind =
  "signature" | "damaged" | "version" | "space" | "network" | "system" | "other";

/** The reply of a copy the system's package manager installed. */
export const systemPackageText =
  "This copy of Brevane is installed by the system's package manager; update it there.";

// In order: the wrong version's message also starts like a damaged package's.
const prefixes: readonly (readonly [string, UpdateFailureKind])[] = [
  ["the update's signature", "signature"],
  ["the update was signed with another key", "signature"],
  ["the update package holds Brevane ", "version"],
  ["the update package", "damaged"],
  ["there is not enough disk space", "space"],
  ["could not download ", "network"],
  [systemPackageText, "system"],
];

export function updateFailureKind(message: string): UpdateFailureKind {
  return prefixes.find(([prefix]) => message.startsWith(prefix))?.[1] ?? "other";
}

export interface UpdateFailureText {
  title: string;
  text: string;
  /** Whether the prompt offers "Try Again". */
  retry: boolean;
}

const unchanged = "Your copy of Brevane is unchanged.";

export function updateFailureText(message: string, version: string): UpdateFailureText {
  switch (updateFailureKind(message)) {
    case "signature":
      return {
        title: "The update could not be verified",
        text: `Brevane ${version} was not installed: its package does not carry Brevane's signature. ${unchanged}`,
        retry: false,
      };
    case "damaged":
      return {
        title: "The update package is damaged",
        text: `Brevane ${version} was not installed: its package cannot be unpacked. ${unchanged}`,
        retry: false,
      };
    case "version":
      return {
        title: "The update is the wrong version",
        text: `The package offered as Brevane ${version} holds another version, so it was not installed. ${unchanged}`,
        retry: false,
      };
    case "space":
      return {
        title: "There is not enough disk space for the update",
        text: `Brevane ${version} needs more free space in your home folder. Free some space and try again.`,
        retry: true,
      };
    case "network":
      return {
        title: "The update could not be downloaded",
        text: `Brevane ${version} will be offered again. Check your internet connection and try again.`,
        retry: true,
      };
    case "system":
      return { title: `Brevane ${version} is available`, text: systemPackageText, retry: false };
    case "other":
      return {
        title: "The update could not be installed",
        text: `Brevane ${version} was not installed: ${message}.`,
        retry: true,
      };
  }
}
