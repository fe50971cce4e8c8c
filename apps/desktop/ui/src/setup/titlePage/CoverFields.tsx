// The parts the TovikCover dialog is built of: a labelled box with its tip and error, a titled
// section, a radio choice and a switch, each with its note.

import { useId, type ReactNode } from "react";
import { InfoTip } from "./InfoTip";
import { titleFieldGuidance, type GuidanceTopic } from "./titleFieldGuidance";

export const Required = () => <span className="tovikcover-required">*</span>;

/** A labelled box with its tip and, after a Build attempt, its error. */
export function Field(props: {
  label: string;
  topic: GuidanceTopic;
  required?: boolean;
  error?: string | undefined;
  children: (id: string) => ReactNode;
}) {
  const id = useId();
  return (
    <div className="tovikcover-field">
      <label htmlFor={id}>
        {props.label}
        {props.required && <Required />}
      </label>
      <InfoTip label={props.label} guidance={titleFieldGuidance[props.topic]} />
      {props.children(id)}
      {props.error && <p className="tovikcover-error">{props.error}</p>}
    </div>
  );
}

export function Section(props: { title: string; topic?: GuidanceTopic; children: ReactNode }) {
  return (
    <section className="tovikcover-section">
      <h3>
        {props.title}
        {props.topic && <InfoTip label={props.title} guidance={titleFieldGuidance[props.topic]} />}
      </h3>
      {props.children}
    </section>
  );
}

export function Choice(props: {
  name: string;
  label: string;
  note: string;
  checked: boolean;
  disabled?: boolean;
  onChoose: () => void;
}) {
  return (
    <label className="tovikcover-choice">
      <input
        type="radio"
        name={props.name}
        checked={props.checked}
        disabled={props.disabled}
        onChange={props.onChoose}
      />
      {props.label}
      <span className="tovikcover-note">{props.note}</span>
    </label>
  );
}

export function Switch(props: {
  label: string;
  note: string;
  checked: boolean;
  onChange: (on: boolean) => void;
}) {
  return (
    <label className="tovikcover-choice">
      <input
        type="checkbox"
        role="switch"
        checked={props.checked}
        onChange={(event) => props.onChange(event.target.checked)}
      />
      {props.label}
      <span className="tovikcover-note">{props.note}</span>
    </label>
  );
}
