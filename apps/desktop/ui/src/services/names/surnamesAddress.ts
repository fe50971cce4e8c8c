// The address of the bundled surname list; imported only when the Names Database first opens.
import address from "./data/surnames.tsv.gz?url";

export const surnamesUrl: string = address;
