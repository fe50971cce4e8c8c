/**
 * The attributes of an element holding a mark placed against the element's box (a note marker, an
 * outline flag): the class makes the element the marks' containing block, which elements are not
 * otherwise.
 */
export const markAnchor = { class: "bv-mark-anchor" };
