// The Characters dialog's Cast List tab: the cast list as it prints, with every character shown
// so that one left off can be put back.

import { useMemo } from "react";
import { buildCastList } from "../../model/castList";
import { characterNameKey } from "../../model/cues";
import type { CharacterProfile, ScreenplayElement } from "../../model/document";
import type { CastListOrder } from "../../model/settings";
import { castListOrders, pluralCount } from "./characters";

/** Props of `CharactersCastList`. */
interface CharactersCastListProps {
  elements: readonly ScreenplayElement[];
  profiles: readonly CharacterProfile[];
  order: CastListOrder;
  onOrder: (order: CastListOrder) => void;
  onUpdate: (key: string, name: string, patch: Partial<CharacterProfile>) => void;
}

/** The cast list as it prints, with every character shown so that left-off ones can come back. */
export function CharactersCastList(props: CharactersCastListProps) {
  const entries = useMemo(
    () =>
      buildCastList(
        props.elements,
        props.profiles.map(({ omit_from_cast_list: _omit, ...profile }) => profile),
        props.order,
      ),
    [props.elements, props.profiles, props.order],
  );
  // The first profile of each key decides, as on the printed list.
  const profileOf = useMemo(() => {
    const table = new Map<string, CharacterProfile>();
    for (const profile of props.profiles) {
      const key = characterNameKey(String(profile.name ?? ""));
      if (key !== "" && !table.has(key)) table.set(key, profile);
    }
    return table;
  }, [props.profiles]);
  const leftOff = entries.filter((entry) => profileOf.get(entry.name)?.omit_from_cast_list);

  return (
    <div className="cast-list" role="tabpanel">
      <div className="cast-list__tools">
        <label>
          Order{" "}
          <select
            value={props.order}
            onChange={(event) => props.onOrder(event.target.value as CastListOrder)}
          >
            {castListOrders.map((option) => (
              <option key={option.value} value={option.value}>
                {option.label}
              </option>
            ))}
          </select>
        </label>
        <span className="cast-list__hint">
          To print it, choose File → Export or Print and tick “Cast list”, or choose the Cast List
          on its own.
        </span>
      </div>
      {entries.length > 0 && (
        <p className="cast-list__summary">
          {leftOff.length === 0
            ? `All ${pluralCount(entries.length, "character")} are on the cast list.`
            : `${entries.length - leftOff.length} of ${entries.length} on the cast list · ${leftOff.length} left off`}
          {leftOff.length > 0 && (
            <button
              type="button"
              className="cast-list__include"
              onClick={() => {
                for (const entry of leftOff) {
                  props.onUpdate(entry.name, entry.name, { omit_from_cast_list: false });
                }
              }}
            >
              Include everyone
            </button>
          )}
        </p>
      )}
      <div className="cast-list__page">
        <h3 className="cast-list__heading">CAST OF CHARACTERS</h3>
        {entries.length === 0 ? (
          <p className="cast-list__empty">
            The cast list is empty: write a character cue or add a character.
          </p>
        ) : (
          <ul className="cast-list__rows">
            {entries.map((entry) => {
              const off = profileOf.get(entry.name)?.omit_from_cast_list === true;
              return (
                <li key={entry.name} className={off ? "cast-list__row is-off" : "cast-list__row"}>
                  <input
                    type="checkbox"
                    checked={!off}
                    title={off ? "Put back on the cast list" : "Leave off the cast list"}
                    aria-label={`${entry.name} on the cast list`}
                    onChange={(event) =>
                      props.onUpdate(entry.name, entry.name, {
                        omit_from_cast_list: !event.target.checked,
                      })
                    }
                  />
                  <span className="cast-list__name">{entry.name}</span>
                  <input
                    type="text"
                    className="cast-list__description"
                    placeholder="Add a description"
                    aria-label={`Description of ${entry.name}`}
                    value={String(profileOf.get(entry.name)?.description ?? "")}
                    onChange={(event) =>
                      props.onUpdate(entry.name, entry.name, { description: event.target.value })
                    }
                  />
                  <span className="cast-list__speeches">
                    {off
                      ? "Left off"
                      : entry.speeches > 0
                        ? pluralCount(entry.speeches, "speech", "speeches")
                        : "Does not speak"}
                  </span>
                </li>
              );
            })}
          </ul>
        )}
      </div>
    </div>
  );
}
