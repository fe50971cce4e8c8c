// The address of the bundled first-name list; imported only when the Names Database first opens.
import address from "./data/first-names.tsv.gz?url";

export const firstNamesUrl: string = address;
