/**
 * Page positions and lengths as the planning views show them: positions count pages from 1.0 at
 * the top of page 1, lengths are counted in eighths of a page and written as whole pages and
 * eighths.
 */

/** A stretch of pages, from `from` up to `to`. */
export interface PageSpan {
  from: number;
  to: number;
}

/** `x` rounded to the nearest eighth, halves upwards. */
export function roundToEighths(x: number): number {
  return Math.floor(x * 8 + 0.5) / 8;
}

/** A length in pages as "1/8 p.", "1 p.", "1 1/8 pp."; never below "0 p."; fractions unreduced. */
export function formatPageLength(length: number): string {
  const t = Math.max(0, Number.isFinite(length) ? Math.round(length * 8) : 0);
  const whole = Math.floor(t / 8);
  const rest = t % 8;
  const number = rest === 0 ? `${whole}` : whole > 0 ? `${whole} ${rest}/8` : `${rest}/8`;
  return `${number}${t <= 8 ? " p." : " pp."}`;
}

/** The span's first and last page, then its length: "p. 3 · 1 p.", "pp. 3–4 · 1 4/8 pp.". */
export function formatPageSpan(span: PageSpan): string {
  const first = Math.floor(span.from);
  const last = Math.max(first, Math.ceil(span.to) - 1);
  const pages = first === last ? `p. ${first}` : `pp. ${first}–${last}`;
  return `${pages} · ${formatPageLength(span.to - span.from)}`;
}
