// The home screen's own small icons: 24 by 24 stroke drawings in the current text colour,
// decorative (the control around one carries the accessible name).

const homeIconPaths = {
  project: ["M3 7a2 2 0 0 1 2-2h4l2 2h8a2 2 0 0 1 2 2v8a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2z"],
  screenplay: ["M6 3h9l4 4v14H6z", "M15 3v4h4", "M9 12h7", "M9 16h5"],
  templates: ["M4 4h7v7H4z", "M13 4h7v7h-7z", "M4 13h7v7H4z", "M13 13h7v7h-7z"],
  open: ["M3 7a2 2 0 0 1 2-2h4l2 2h7a2 2 0 0 1 2 2v1", "M3 19l3-8h15l-3 8z"],
  search: ["M10.5 17a6.5 6.5 0 1 0 0-13 6.5 6.5 0 0 0 0 13z", "M15.5 15.5L20 20"],
  star: ["M12 3.5l2.6 5.3 5.9.9-4.3 4.1 1 5.8-5.2-2.7-5.2 2.7 1-5.8-4.3-4.1 5.9-.9z"],
  starFilled: ["M12 3.5l2.6 5.3 5.9.9-4.3 4.1 1 5.8-5.2-2.7-5.2 2.7 1-5.8-4.3-4.1 5.9-.9z"],
  more: ["M6 12h.01", "M12 12h.01", "M18 12h.01"],
  plus: ["M12 5v14", "M5 12h14"],
  folder: ["M3 7a2 2 0 0 1 2-2h4l2 2h8a2 2 0 0 1 2 2v8a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2z"],
  edit: ["M4 20h4L19 9l-4-4L4 16z", "M13.5 6.5l4 4"],
  collaborate: [
    "M9 11a3 3 0 1 0 0-6 3 3 0 0 0 0 6z",
    "M3 19c0-3 2.7-5 6-5s6 2 6 5",
    "M16 5a3 3 0 0 1 0 6",
    "M18 14c2 .6 3 2.3 3 5",
  ],
  home: ["M4 11l8-7 8 7", "M6 10v10h12V10"],
} as const;

export type HomeIconName = keyof typeof homeIconPaths;

/** One icon of the home screen's set, 18 pixels unless `size` says otherwise. */
export function HomeIcon({ name, size = 18 }: { name: HomeIconName; size?: number }) {
  return (
    <svg
      className="home-icon"
      width={size}
      height={size}
      viewBox="0 0 24 24"
      fill={name === "starFilled" ? "currentColor" : "none"}
      stroke="currentColor"
      strokeWidth={name === "more" ? 3 : 1.7}
      strokeLinecap="round"
      strokeLinejoin="round"
      aria-hidden="true"
      focusable="false"
    >
      {homeIconPaths[name].map((path) => (
        <path key={path} d={path} />
      ))}
    </svg>
  );
}
