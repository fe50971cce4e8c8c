// The shape of the bridge's typed commands, at the bottom layer so that every folder can name
// it. The application's command table (app/commands.ts) is every command; a service below it
// declares the commands it sends as a table of its own, the frame's table extends it, and the
// service takes a sender over its table: the frame hands in its own sender as it is.

/** One command's arguments and reply. */
export interface Command<Args extends object, Reply> {
  args: Args;
  reply: Reply;
}

/** The arguments of a command that takes none. */
export type NoArgs = Record<string, never>;

/** A table of commands by name. */
export type CommandTableShape<Table> = { [Name in keyof Table]: Command<object, unknown> };

/**
 * The arguments after the name: none for a command without arguments, optional for one whose
 * arguments are all optional, else required.
 */
export type ArgListOf<
  Table extends CommandTableShape<Table>,
  Name extends keyof Table,
> = Table[Name]["args"] extends NoArgs
  ? []
  : object extends Table[Name]["args"]
    ? [args?: Table[Name]["args"]]
    : [args: Table[Name]["args"]];

/** Sends one command of `Table`; resolves with its reply or rejects with the native message. */
export type InvokerOf<Table extends CommandTableShape<Table>> = <Name extends keyof Table & string>(
  name: Name,
  ...args: ArgListOf<Table, Name>
) => Promise<Table[Name]["reply"]>;
