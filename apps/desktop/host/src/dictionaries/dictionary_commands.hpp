#pragma once
/// The command bodies of the dictionary store: they read their arguments and
/// answer with the store's result. The two installs run as tasks and hand
/// their downloads and disk work to the pool for blocking work.

#include "brevane/host/dispatch.hpp"
#include "commands/arguments.hpp"

namespace brevane::host {

/// installed_dictionaries: the installed ids as a JSON array.
Reply installed_dictionaries_command(const Invocation& call);
/// read_dictionary(package, file): the file's bytes.
Reply read_dictionary_command(const Invocation& call);
/// read_thesaurus(id): the thesaurus data's bytes.
Reply read_thesaurus_command(const Invocation& call);
/// uninstall_dictionary(package): null.
Reply uninstall_dictionary_command(const Invocation& call);
/// install_dictionary(request): null once the dictionary is installed.
Reply install_dictionary_command(const Invocation& call);
/// install_thesaurus(request): null once the thesaurus is installed.
Reply install_thesaurus_command(const Invocation& call);

}  // namespace brevane::host
