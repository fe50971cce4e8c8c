// The phone and postal-address inputs of the builder: a country list, the boxes the country
// needs, and a live line saying how the entry prints.

import { useId } from "react";
import {
  addressLines,
  dropsTrunk,
  formatPhoneInternational,
  tidiedNumber,
  type PhoneEntry,
  type PostalAddress,
} from "./contactFormat";
import { addressLayoutOf, countryPhone, phoneCountries } from "./phoneCountries";

/** A phone number: country, area box where the country has one, number, printed form. */
export function PhoneInput(props: {
  label: string;
  value: PhoneEntry;
  onChange: (entry: PhoneEntry) => void;
}) {
  const { label, value, onChange } = props;
  const country = countryPhone(value.country);
  const printed = formatPhoneInternational(value);
  const example = formatPhoneInternational({
    country: value.country,
    area: country.area?.example ?? "",
    number: country.example,
  });
  const area = country.area;
  return (
    <div className="phone-input">
      <div className="phone-input__row">
        <select
          className="phone-input__country"
          aria-label={`${label} country`}
          value={country.code}
          onChange={(event) => onChange({ ...value, country: event.target.value })}
        >
          {phoneCountries.map((row) => (
            <option key={row.code} value={row.code}>
              {`${row.name} (+${row.dial})`}
            </option>
          ))}
        </select>
        <span className="phone-input__dial">+{country.dial}</span>
        {area && (
          <input
            className="phone-input__area"
            aria-label={`${label} ${area.label.toLowerCase()}`}
            inputMode="tel"
            autoComplete="off"
            placeholder={country.dial === "1" ? `(${area.example})` : area.example}
            maxLength={area.digits === null ? 8 : area.digits + 2}
            value={value.area}
            onChange={(event) => onChange({ ...value, area: event.target.value })}
          />
        )}
        <input
          className="phone-input__number"
          aria-label={`${label} number`}
          type="tel"
          inputMode="tel"
          autoComplete="off"
          placeholder={country.example}
          value={value.number}
          onChange={(event) => onChange({ ...value, number: event.target.value })}
          onBlur={() => {
            const tidy = tidiedNumber(value);
            if (tidy !== null) onChange({ ...value, number: tidy });
          }}
        />
      </div>
      <p className="phone-input__printed" aria-live="polite">
        {printed
          ? `On the page: ${printed}${
              dropsTrunk(value)
                ? ` — the leading ${country.trunk} is dropped after the country code`
                : ""
            }`
          : `Written internationally, e.g. ${example}`}
      </p>
    </div>
  );
}

function Box(props: {
  label: string;
  value: string;
  placeholder: string;
  className: string;
  onChange: (text: string) => void;
  note?: string;
}) {
  const id = useId();
  return (
    <div className={`address-input__part ${props.className}`}>
      <label htmlFor={id}>
        {props.label}
        {props.note && <span className="tovikcover-note">{props.note}</span>}
      </label>
      <input
        id={id}
        autoComplete="off"
        placeholder={props.placeholder}
        value={props.value}
        onChange={(event) => props.onChange(event.target.value)}
      />
    </div>
  );
}

/** A postal address in the boxes its country uses, with a preview of the printed lines. */
export function AddressInput(props: {
  value: PostalAddress;
  onChange: (address: PostalAddress) => void;
}) {
  const { value, onChange } = props;
  const row = addressLayoutOf(value.country);
  const countryId = useId();
  const set = (key: keyof PostalAddress) => (text: string) => onChange({ ...value, [key]: text });
  const postal = (
    <Box
      key="postal"
      label={row.postalLabel}
      value={value.postalCode}
      placeholder={row.postalExample}
      className="address-input__postal"
      onChange={set("postalCode")}
    />
  );
  const city = (
    <Box
      key="city"
      label="City"
      value={value.city}
      placeholder={row.cityExample}
      className="address-input__city"
      onChange={set("city")}
    />
  );
  const region = row.region && (
    <Box
      key="region"
      label={row.region.label}
      value={value.region}
      placeholder={row.region.example}
      className="address-input__region"
      onChange={set("region")}
    />
  );
  const postalFirst = row.layout === "postal-city";
  const lines = addressLines(value);
  return (
    <div className="address-input">
      <div className="address-input__part">
        <label htmlFor={countryId}>Country</label>
        <select
          id={countryId}
          value={value.country}
          onChange={(event) =>
            onChange({
              ...value,
              country: event.target.value,
              showCountry: event.target.value !== "US",
            })
          }
        >
          {phoneCountries.map((country) => (
            <option key={country.code} value={country.code}>
              {country.name}
            </option>
          ))}
        </select>
      </div>
      <Box
        label="Street address"
        value={value.line1}
        placeholder="Street and number, or PO box"
        className="address-input__street"
        onChange={set("line1")}
      />
      <Box
        label="Address line 2 "
        note="optional"
        value={value.line2}
        placeholder="Apartment, suite, floor, c/o"
        className="address-input__street"
        onChange={set("line2")}
      />
      <div className="address-input__row">
        {postalFirst ? [postal, city] : [city, region, postal]}
      </div>
      {postalFirst && region}
      <label className="tovikcover-choice">
        <input
          type="checkbox"
          role="switch"
          checked={value.showCountry}
          onChange={(event) => onChange({ ...value, showCountry: event.target.checked })}
        />
        Print the country
        <span className="tovikcover-note">Helpful when the script may be read abroad.</span>
      </label>
      {lines.length > 0 && (
        <div className="address-input__preview">
          <span>On the page:</span>
          <pre>{lines.join("\n")}</pre>
        </div>
      )}
    </div>
  );
}
