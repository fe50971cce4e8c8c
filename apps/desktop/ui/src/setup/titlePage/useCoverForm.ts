// The TovikCover dialog's answers: the form as the writer fills it in, the errors shown once Build
// was tried, and whether the agent's address is open.

import { useState } from "react";
import { addressHasContent } from "./contactFormat";
import { coverFormErrors } from "./coverChecks";
import type { CoverForm, Representative } from "./coverForm";

/** The form from `initial`; `onBuild` gets it once Build finds nothing missing. */
export function useCoverForm(initial: CoverForm, onBuild: (form: CoverForm) => void) {
  const [form, setForm] = useState(initial);
  const [tried, setTried] = useState(false);
  const [addressShown, setAddressShown] = useState(() => addressHasContent(initial.address));
  const set = <K extends keyof CoverForm>(key: K, value: CoverForm[K]) =>
    setForm((current) => ({ ...current, [key]: value }));
  const errors = tried ? coverFormErrors(form) : {};

  const build = () => {
    setTried(true);
    const found = coverFormErrors(form);
    if (!found.title && !found.writers && !found.representative) onBuild(form);
  };
  const setWriter = (index: number, name: string) =>
    set(
      "writers",
      form.writers.map((writer, i) => (i === index ? name : writer)),
    );
  const setRep = (index: number, rep: Representative) =>
    set(
      "representatives",
      form.representatives.map((current, i) => (i === index ? rep : current)),
    );

  return { form, set, errors, build, setWriter, setRep, addressShown, setAddressShown };
}
