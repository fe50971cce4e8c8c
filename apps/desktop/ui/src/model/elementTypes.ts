/**
 * The fourteen element types of a screenplay, in their fixed order, with their display labels,
 * hot-key texts and the type Enter creates after each. The names are the ones the document
 * stores; the order matches the native side's ordinals.
 */

/** The element types in order. */
export const elementTypes = [
  "scene_heading",
  "action",
  "character",
  "dialogue",
  "parenthetical",
  "transition",
  "shot",
  "general_text",
  "new_act",
  "end_of_act",
  "lyrics",
  "centered",
  "script_title",
  "end_of_script",
] as const;

/** One element type name. */
export type ElementType = (typeof elementTypes)[number];

/** Display labels of the element types. */
export const elementTypeLabels: Readonly<Record<ElementType, string>> = {
  scene_heading: "Scene Heading",
  action: "Action",
  character: "Character",
  dialogue: "Dialogue",
  parenthetical: "Parenthetical",
  transition: "Transition",
  shot: "Shot",
  general_text: "General Text",
  new_act: "New Act",
  end_of_act: "End of Act",
  lyrics: "Lyrics",
  centered: "Centered",
  script_title: "Script Title",
  end_of_script: "End of Script",
};

/**
 * How the types without a digit key are reached, shown beside their labels; the keys of the
 * first eight are written from their presses (`elementShortcutLabel` in kit/keyboardShortcuts).
 */
export const elementTypeShortcuts: Readonly<Partial<Record<ElementType, string>>> = {
  new_act: "Enter on an empty line, then N",
  end_of_act: "Enter on an empty line, then E",
  lyrics: "Enter on an empty line, then L",
  centered: "Enter on an empty line, then R",
  script_title: "Enter on an empty line, then I",
  end_of_script: "Enter on an empty line, then F",
};

/** The types with a digit key (Ctrl, or ⌘ on a Mac, with Alt): the first eight. */
export const shortcutElementTypes: readonly ElementType[] = elementTypes.slice(0, 8);

const followOn: Readonly<Record<ElementType, ElementType>> = {
  scene_heading: "action",
  action: "action",
  character: "dialogue",
  dialogue: "action",
  parenthetical: "dialogue",
  transition: "action",
  shot: "action",
  general_text: "action",
  new_act: "scene_heading",
  end_of_act: "new_act",
  lyrics: "lyrics",
  centered: "action",
  script_title: "transition",
  end_of_script: "action",
};

/** The built-in type Enter creates after an element of `type` (a document may override it). */
export function nextElementType(type: ElementType): ElementType {
  return followOn[type];
}

/** True only for a text that is exactly one of the fourteen names. */
export function isElementType(value: unknown): value is ElementType {
  return typeof value === "string" && (elementTypes as readonly string[]).includes(value);
}

/** True for new_act and end_of_act. */
export function isActBoundary(type: ElementType): boolean {
  return type === "new_act" || type === "end_of_act";
}

/** True for the types that omitting a scene leaves in place. */
export function isStructuralType(type: ElementType): boolean {
  return (
    isActBoundary(type) ||
    type === "scene_heading" ||
    type === "script_title" ||
    type === "end_of_script"
  );
}
