// The date input of the revision dialogs: typed as month/day/year or picked from a month calendar
// under the field; the caller gets "yyyy-mm-dd", or null when the field is emptied.
//
// A typed date is committed as soon as its text reads as a date, but the text the writer typed
// stays while it still means the committed date: so "01/05/20" on its way to "01/05/2024" commits
// 2020-01-05 and then 2024-01-05 without the field jumping to "01/05/2020" in between. Leaving the
// field shows the committed date in the four-digit form.

import { useEffect, useId, useRef, useState, type KeyboardEvent } from "react";
import {
  formatDisplayDate,
  isoDate,
  maskDateTyping,
  parseIsoDate,
  parseUsDate,
} from "../../model/dates";
import "../../styles/revisions.css";

interface DateFieldProps {
  value: string | null;
  onChange: (date: string | null) => void;
  label: string;
  disabled?: boolean;
}

const monthNames = [
  "January",
  "February",
  "March",
  "April",
  "May",
  "June",
  "July",
  "August",
  "September",
  "October",
  "November",
  "December",
];
const weekdays = ["Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"];

const shown = (value: string | null) => (value == null ? "" : formatDisplayDate(value));
const pad = (n: number) => String(n).padStart(2, "0");

/** The weekday (0 Sunday) of the month's first day and its number of days. */
function monthLayout(year: number, month: number): { offset: number; days: number } {
  return {
    offset: new Date(year, month - 1, 1).getDay(),
    days: new Date(year, month, 0).getDate(),
  };
}

export function DateField({ value, onChange, label, disabled }: DateFieldProps) {
  const [text, setText] = useState(() => shown(value));
  const [lastValue, setLastValue] = useState(value);
  const [open, setOpen] = useState(false);
  const [month, setMonth] = useState({ year: 2000, month: 1 });
  const root = useRef<HTMLDivElement>(null);
  const calendarId = useId();

  // A value stored from outside shows, unless the typed text already means it.
  if (value !== lastValue) {
    setLastValue(value);
    if (parseUsDate(text) !== value) setText(shown(value));
  }

  useEffect(() => {
    if (!open) return;
    const onPointer = (event: PointerEvent) => {
      if (!root.current?.contains(event.target as Node)) setOpen(false);
    };
    document.addEventListener("pointerdown", onPointer);
    return () => document.removeEventListener("pointerdown", onPointer);
  }, [open]);

  const openCalendar = () => {
    if (disabled) return;
    const date = value ? parseIsoDate(value) : null;
    const [year, monthNumber] = date ?? (parseIsoDate(isoDate()) as [number, number, number]);
    setMonth({ year, month: monthNumber });
    setOpen(true);
  };
  const choose = (date: string | null) => {
    setText(shown(date));
    setLastValue(date);
    onChange(date);
    setOpen(false);
  };
  const type = (typed: string) => {
    const masked = maskDateTyping(typed);
    setText(masked);
    if (masked.trim() === "") {
      setLastValue(null);
      onChange(null);
      return;
    }
    const date = parseUsDate(masked);
    if (date !== null) {
      setLastValue(date);
      onChange(date);
    }
  };
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === "ArrowDown" && !open) {
      event.preventDefault();
      openCalendar();
    } else if (event.key === "Escape" && open) {
      event.preventDefault();
      event.stopPropagation();
      event.nativeEvent.stopImmediatePropagation();
      setOpen(false);
    }
  };
  const step = (delta: number) =>
    setMonth(({ year, month: m }) => {
      const index = year * 12 + (m - 1) + delta;
      return { year: Math.floor(index / 12), month: (index % 12) + 1 };
    });

  const invalid = text.trim() !== "" && parseUsDate(text) === null;
  const today = isoDate();
  const { offset, days } = monthLayout(month.year, month.month);
  return (
    <div className="date-picker" ref={root} onKeyDown={onKeyDown}>
      <input
        type="text"
        className={
          invalid ? "date-picker__input date-picker__input--invalid" : "date-picker__input"
        }
        aria-label={label}
        aria-invalid={invalid}
        aria-haspopup="dialog"
        aria-expanded={open}
        aria-controls={open ? calendarId : undefined}
        placeholder="mm/dd/yyyy"
        inputMode="numeric"
        autoComplete="off"
        maxLength={10}
        disabled={disabled}
        value={text}
        onChange={(event) => type(event.target.value)}
        onClick={openCalendar}
        onBlur={() => {
          if (!invalid && value != null && parseUsDate(text) === value) setText(shown(value));
        }}
      />
      {open && (
        <div
          className="date-picker__calendar"
          role="dialog"
          id={calendarId}
          aria-label={`${label}: calendar`}
        >
          <div className="date-picker__header">
            <button
              type="button"
              className="date-picker__arrow"
              aria-label="Previous month"
              onClick={() => step(-1)}
            >
              ‹
            </button>
            <span>
              {monthNames[month.month - 1]} {month.year}
            </span>
            <button
              type="button"
              className="date-picker__arrow"
              aria-label="Next month"
              onClick={() => step(1)}
            >
              ›
            </button>
          </div>
          <div className="date-picker__grid">
            {weekdays.map((day) => (
              <span key={day} className="date-picker__weekday">
                {day}
              </span>
            ))}
            {Array.from({ length: offset }, (_, i) => (
              <span key={`empty-${i}`} className="date-picker__empty" />
            ))}
            {Array.from({ length: days }, (_, i) => {
              const date = `${String(month.year).padStart(4, "0")}-${pad(month.month)}-${pad(i + 1)}`;
              const classes = ["date-picker__day", date === today && "date-picker__day--today"]
                .filter(Boolean)
                .join(" ");
              return (
                <button
                  key={date}
                  type="button"
                  className={classes}
                  aria-label={formatDisplayDate(date)}
                  aria-pressed={date === value}
                  aria-current={date === today ? "date" : undefined}
                  onClick={() => choose(date)}
                >
                  {i + 1}
                </button>
              );
            })}
          </div>
          <div className="date-picker__footer">
            <button type="button" className="dialog-button" onClick={() => choose(today)}>
              Today
            </button>
            {value != null && (
              <button type="button" className="revisions-link" onClick={() => choose(null)}>
                Clear
              </button>
            )}
          </div>
        </div>
      )}
    </div>
  );
}
