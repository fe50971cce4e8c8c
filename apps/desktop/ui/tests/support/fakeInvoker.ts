/**
 * A typed command sender over an untyped answer, for the tests of a service that takes one: the
 * answer gets the command's name and arguments and its value (or the promise it returns) is the
 * reply; a throw rejects, as the host's refusals do.
 */

import type { CommandTableShape, InvokerOf } from "../../src/model/commandInvoker";

/** How the fake host answers one command. */
export type FakeAnswer = (name: string, args: Record<string, unknown>) => unknown;

export function fakeInvoker<Table extends CommandTableShape<Table>>(
  answer: FakeAnswer,
): InvokerOf<Table> {
  return (async (name: string, args?: Record<string, unknown>) =>
    answer(name, args ?? {})) as InvokerOf<Table>;
}
