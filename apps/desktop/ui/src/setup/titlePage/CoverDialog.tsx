// The dialog "Build with TovikCover": the builder's questions on the left, the title page they
// make on the right. It only collects and checks answers; the wording rules are `coverForm`'s
// and the frame stores the result.

import { useId } from "react";
import { Dialog } from "../../kit/Dialog";
import type { PageSize, TitlePage } from "../../model/settings";
import { AddressInput, PhoneInput } from "./ContactInputs";
import { emptyAddress, type PhoneEntry } from "./contactFormat";
import { draftDateText, draftNames } from "./coverChecks";
import {
  effectiveCredit,
  emptyRepresentative,
  isOwnStory,
  sourceKinds,
  titlePageFromForm,
  type CoverForm,
  type CreditChoice,
  type Representative,
} from "./coverForm";
import { Choice, Field, Required, Section, Switch } from "./CoverFields";
import { InfoTip } from "./InfoTip";
import { titleFieldGuidance } from "./titleFieldGuidance";
import { TitleSheet } from "./TitleSheet";
import { useCoverForm } from "./useCoverForm";

interface CoverDialogProps {
  initial: CoverForm;
  page: TitlePage;
  pageSize: PageSize;
  replacesEdits: boolean;
  onBuild: (form: CoverForm) => void;
  onClose: () => void;
}

/** The builder dialog. */
export function CoverDialog(props: CoverDialogProps) {
  const { form, set, errors, build, setWriter, setRep, addressShown, setAddressShown } =
    useCoverForm(props.initial, props.onBuild);
  const draftListId = useId();
  const credit = effectiveCredit(form);
  const ownStory = isOwnStory(form);
  const preview = { ...props.page, ...titlePageFromForm(form) };
  const creditChoices: { value: CreditChoice; label: string; note: string }[] = [
    {
      value: "written",
      label: "Written by ",
      note: "You created the story and wrote the screenplay",
    },
    { value: "by", label: "by ", note: "A shorter alternative, equally professional" },
    {
      value: "screenplay",
      label: "Screenplay by ",
      note: "The story comes from source material or another writer",
    },
  ];
  const titled = (kind: string) => kind !== "none" && kind !== "other" && kind !== "true story";

  return (
    <Dialog title="Build with TovikCover" onClose={props.onClose} className="dialog--tovikcover">
      <form
        className="tovikcover"
        noValidate
        autoComplete="off"
        onSubmit={(event) => {
          event.preventDefault();
          build();
        }}
      >
        <div className="tovikcover__form">
          <p className="tovikcover-intro">
            Answer what applies to your script and TovikCover lays out a title page the way the
            industry expects. Anything you leave empty stays off the page. Afterwards you can still
            click the page and change any word. Fields marked <Required /> are required; hover or
            click <span className="info-tip__button info-tip__button--sample">i</span> for an
            explanation.
          </p>
          <Section title="The script">
            <Field label="Screenplay title" topic="title" required error={errors.title}>
              {(id) => (
                <input
                  id={id}
                  autoFocus
                  aria-invalid={errors.title ? true : undefined}
                  placeholder="e.g. The Long Way Home"
                  value={form.title}
                  onChange={(event) => set("title", event.target.value)}
                />
              )}
            </Field>
            <Switch
              label="Underline the title"
              note="The standard look for title pages. Plain capitals are just as professional."
              checked={form.underlineTitle}
              onChange={(on) => set("underlineTitle", on)}
            />
            <Field label="Episode title (TV only)" topic="episode">
              {(id) => (
                <input
                  id={id}
                  placeholder="e.g. Pilot"
                  value={form.episode}
                  onChange={(event) => set("episode", event.target.value)}
                />
              )}
            </Field>
          </Section>

          <Section title="Writers">
            <div className="tovikcover-field">
              <span className="tovikcover-label">
                Writer names
                {!form.blind && <Required />}
              </span>
              <InfoTip label="Writer names" guidance={titleFieldGuidance.writers} />
              {form.writers.map((writer, i) => (
                <div key={i} className="tovikcover-writer">
                  <input
                    aria-label={i === 0 ? "Writer name" : `Writer ${i + 1} name`}
                    aria-invalid={errors.writers ? true : undefined}
                    placeholder={i === 0 ? "Your name" : "Co-writer's name"}
                    value={writer}
                    onChange={(event) => setWriter(i, event.target.value)}
                  />
                  {form.writers.length > 1 && (
                    <button
                      type="button"
                      aria-label={`Remove writer ${i + 1}`}
                      onClick={() =>
                        set(
                          "writers",
                          form.writers.filter((_, j) => j !== i),
                        )
                      }
                    >
                      Remove
                    </button>
                  )}
                </div>
              ))}
              {errors.writers && <p className="tovikcover-error">{errors.writers}</p>}
              <button
                type="button"
                className="tovikcover-add"
                onClick={() => set("writers", [...form.writers, ""])}
              >
                + Add a co-writer
              </button>
            </div>
            {form.writers.length > 1 && (
              <fieldset className="tovikcover-field">
                <legend>
                  How did you write it together?
                  <InfoTip label="Writing together" guidance={titleFieldGuidance.partnership} />
                </legend>
                <Choice
                  name="partnership"
                  label="As a team "
                  note="Jane Doe & John Roe"
                  checked={form.partnership === "team"}
                  onChoose={() => set("partnership", "team")}
                />
                <Choice
                  name="partnership"
                  label="Separately, one after the other "
                  note="Jane Doe and John Roe"
                  checked={form.partnership === "separate"}
                  onChoose={() => set("partnership", "separate")}
                />
              </fieldset>
            )}
            <fieldset className="tovikcover-field">
              <legend>
                Credit line
                <InfoTip label="Credit line" guidance={titleFieldGuidance.credit} />
              </legend>
              {creditChoices.map((choice) => (
                <Choice
                  key={choice.value}
                  name="credit"
                  label={choice.label}
                  note={choice.note}
                  checked={credit === choice.value}
                  disabled={choice.value === "written" && !ownStory}
                  onChoose={() => set("credit", choice.value)}
                />
              ))}
              {!ownStory && form.credit === "written" && (
                <p className="tovikcover-hint">
                  "Written by" is only used when the writers also created the story, so this page
                  uses "Screenplay by".
                </p>
              )}
            </fieldset>
            <Field label="Story by (optional)" topic="storyBy">
              {(id) => (
                <input
                  id={id}
                  placeholder="Only if someone else created the story"
                  value={form.storyBy}
                  onChange={(event) => set("storyBy", event.target.value)}
                />
              )}
            </Field>
          </Section>

          <Section title="Source material" topic="source">
            <Field label="Is the script based on something?" topic="source">
              {(id) => (
                <select
                  id={id}
                  value={form.sourceKind}
                  onChange={(event) =>
                    set("sourceKind", event.target.value as CoverForm["sourceKind"])
                  }
                >
                  {sourceKinds.map((kind) => (
                    <option key={kind.value} value={kind.value}>
                      {kind.label}
                    </option>
                  ))}
                </select>
              )}
            </Field>
            {form.sourceKind === "other" && (
              <Field label="Source line" topic="source">
                {(id) => (
                  <textarea
                    id={id}
                    rows={2}
                    placeholder={'e.g. Based on the podcast "Title"\nby Author'}
                    value={form.sourceLine}
                    onChange={(event) => set("sourceLine", event.target.value)}
                  />
                )}
              </Field>
            )}
            {titled(form.sourceKind) && (
              <div className="tovikcover-row">
                <Field label="Title of the source" topic="source">
                  {(id) => (
                    <input
                      id={id}
                      value={form.sourceTitle}
                      onChange={(event) => set("sourceTitle", event.target.value)}
                    />
                  )}
                </Field>
                <Field label="Its author" topic="source">
                  {(id) => (
                    <input
                      id={id}
                      value={form.sourceAuthor}
                      onChange={(event) => set("sourceAuthor", event.target.value)}
                    />
                  )}
                </Field>
              </div>
            )}
          </Section>

          <Section title="Contact" topic="contactMode">
            {form.blind ? (
              <p className="tovikcover-hint">
                Contact details are left off anonymous contest entries.
              </p>
            ) : (
              <>
                <div role="radiogroup" aria-label="Who should readers contact?">
                  <Choice
                    name="contactMode"
                    label="Me "
                    note="I am not represented, or I handle my own submissions"
                    checked={form.contactMode === "self"}
                    onChoose={() => set("contactMode", "self")}
                  />
                  <Choice
                    name="contactMode"
                    label="My representation "
                    note="An agent, manager, or entertainment lawyer"
                    checked={form.contactMode === "representation"}
                    onChoose={() => set("contactMode", "representation")}
                  />
                </div>
                {form.contactMode === "self" ? (
                  <>
                    <Field label="Name" topic="contactName">
                      {(id) => (
                        <input
                          id={id}
                          placeholder="Your name"
                          value={form.contactName}
                          onChange={(event) => set("contactName", event.target.value)}
                        />
                      )}
                    </Field>
                    <Field label="Email" topic="email">
                      {(id) => (
                        <input
                          id={id}
                          type="email"
                          placeholder="you@example.com"
                          value={form.email}
                          onChange={(event) => set("email", event.target.value)}
                        />
                      )}
                    </Field>
                    <div className="tovikcover-field">
                      <span className="tovikcover-label">Phone</span>
                      <InfoTip label="Phone" guidance={titleFieldGuidance.phone} />
                      <PhoneInput
                        label="Phone"
                        value={form.phone}
                        onChange={(phone) => set("phone", phone)}
                      />
                    </div>
                    <div className="tovikcover-field">
                      <span className="tovikcover-label">Mailing address</span>
                      <InfoTip label="Mailing address" guidance={titleFieldGuidance.address} />
                      {addressShown ? (
                        <>
                          <AddressInput
                            value={form.address}
                            onChange={(address) => set("address", address)}
                          />
                          <button
                            type="button"
                            className="tovikcover-add"
                            onClick={() => {
                              set("address", emptyAddress(form.address.country));
                              setAddressShown(false);
                            }}
                          >
                            Remove the address
                          </button>
                        </>
                      ) : (
                        <>
                          <button
                            type="button"
                            className="tovikcover-add"
                            onClick={() => setAddressShown(true)}
                          >
                            + Add a mailing address
                          </button>
                          <p className="tovikcover-hint">
                            Usually left out today. Only add one if you are asked for it.
                          </p>
                        </>
                      )}
                    </div>
                  </>
                ) : (
                  <RepresentativeCards
                    reps={form.representatives}
                    error={errors.representative}
                    onChange={setRep}
                    onRemove={(index) =>
                      set(
                        "representatives",
                        form.representatives.filter((_, i) => i !== index),
                      )
                    }
                    onAdd={(country) =>
                      set("representatives", [
                        ...form.representatives,
                        emptyRepresentative(country),
                      ])
                    }
                  />
                )}
              </>
            )}
          </Section>

          <Section title="Draft and date" topic="draft">
            <Switch
              label="This is commissioned work or a production draft"
              note="Leave this off for speculative scripts; they are sent out undated."
              checked={form.includeDraft}
              onChange={(on) => set("includeDraft", on)}
            />
            {form.includeDraft && (
              <div className="tovikcover-row">
                <Field label="Draft" topic="draft">
                  {(id) => (
                    <>
                      <input
                        id={id}
                        list={draftListId}
                        placeholder="e.g. Revised Draft"
                        value={form.draftLabel}
                        onChange={(event) => set("draftLabel", event.target.value)}
                      />
                      <datalist id={draftListId}>
                        {draftNames.map((name) => (
                          <option key={name} value={name} />
                        ))}
                      </datalist>
                    </>
                  )}
                </Field>
                <Field label="Date" topic="draft">
                  {(id) => (
                    <span className="tovikcover-date">
                      <input
                        id={id}
                        placeholder="e.g. May 1, 2026"
                        value={form.draftDate}
                        onChange={(event) => set("draftDate", event.target.value)}
                      />
                      <button
                        type="button"
                        onClick={() => set("draftDate", draftDateText(new Date()))}
                      >
                        Today
                      </button>
                    </span>
                  )}
                </Field>
              </div>
            )}
          </Section>

          <Section title="Contest entry" topic="blind">
            <Switch
              label="Anonymous (blind) contest submission"
              note="Leaves writer names and contact details off the page."
              checked={form.blind}
              onChange={(on) => set("blind", on)}
            />
          </Section>
        </div>
        <aside className="tovikcover__preview">
          <span className="tovikcover-label">Preview</span>
          <div className="tovikcover__sheet">
            <TitleSheet page={preview} pageSize={props.pageSize} />
          </div>
          <p className="tovikcover-hint">
            Only what prints is shown. Empty answers leave no trace.
          </p>
        </aside>
        <div className="tovikcover__footer">
          {props.replacesEdits && (
            <p className="tovikcover-hint">
              Building replaces the text now on your title page with these answers. Undo TovikCover
              in the Title Page toolbar brings your version back.
            </p>
          )}
          <span className="confirm-dialog__spacer" />
          <button type="button" className="dialog-button" onClick={props.onClose}>
            Cancel
          </button>
          <button type="submit" className="dialog-button dialog-button--primary">
            Build title page
          </button>
        </div>
      </form>
    </Dialog>
  );
}

function RepresentativeCards(props: {
  reps: Representative[];
  error: string | undefined;
  onChange: (index: number, rep: Representative) => void;
  onRemove: (index: number) => void;
  onAdd: (country: string) => void;
}) {
  const { reps } = props;
  return (
    <>
      {reps.map((rep, i) => {
        const heading = i === 0 ? "Representative" : "Second representative";
        const change = (patch: Partial<Representative>) => props.onChange(i, { ...rep, ...patch });
        return (
          <div key={i} className="tovikcover-rep">
            <div className="tovikcover-rep__head">
              <strong>{heading}</strong>
              {reps.length === 2 && (
                <button type="button" onClick={() => props.onRemove(i)}>
                  Remove
                </button>
              )}
            </div>
            <div className="tovikcover-row">
              <Field label="Name" topic="repName" required>
                {(id) => (
                  <input
                    id={id}
                    aria-invalid={props.error ? true : undefined}
                    value={rep.name}
                    onChange={(event) => change({ name: event.target.value })}
                  />
                )}
              </Field>
              <Field label="Company" topic="repCompany">
                {(id) => (
                  <input
                    id={id}
                    placeholder="Agency, management, or law firm"
                    value={rep.company}
                    onChange={(event) => change({ company: event.target.value })}
                  />
                )}
              </Field>
            </div>
            <Field label="Email" topic="repEmail">
              {(id) => (
                <input
                  id={id}
                  type="email"
                  value={rep.email}
                  onChange={(event) => change({ email: event.target.value })}
                />
              )}
            </Field>
            <div className="tovikcover-field">
              <span className="tovikcover-label">Phone</span>
              <InfoTip label="Representative's phone" guidance={titleFieldGuidance.repPhone} />
              <PhoneInput
                label={i === 0 ? "Representative phone" : "Second representative phone"}
                value={rep.phone}
                onChange={(phone: PhoneEntry) => change({ phone })}
              />
            </div>
          </div>
        );
      })}
      {props.error && <p className="tovikcover-error">{props.error}</p>}
      {reps.length < 2 && (
        <button
          type="button"
          className="tovikcover-add"
          onClick={() => props.onAdd(reps[0]?.phone.country ?? "US")}
        >
          + Add a second representative (for example an agent and a manager)
        </button>
      )}
    </>
  );
}
