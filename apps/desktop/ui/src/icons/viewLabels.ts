// Names of the views, used to say where a collaborator is.

/** The label of each view a collaborator can be in. */
export const viewLabels: Readonly<Record<string, string>> = {
  script: "Script",
  titlePage: "Title Page",
  beatBoard: "Beat Board",
  indexCards: "Index Cards",
  pageView: "Page View",
  pageOverview: "Page Overview",
  home: "Home Screen",
};

/** The label of `view`, or the product's name for a view the table does not know. */
export function viewLabel(view: string): string {
  return Object.hasOwn(viewLabels, view) ? (viewLabels[view] as string) : "Brevane";
}
