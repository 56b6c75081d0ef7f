#pragma once
// Where an export goes: the save dialog proposes a name, and the chosen file is written whole
// through the one safe write helper, replacing any file of that name.

#include <functional>
#include <string>

class ByteSink;

// The message telling the user that the file named `fileName` could not be written, and `why`.
using ExportFailureMessage = std::function<std::string(const std::string& fileName, const std::string& why)>;

// Asks for the file (of the registered type `fileType`) and writes to it what `write` appends,
// as it is made. False when the user cancelled or the file could not be written; a failed
// write is reported to the user, with the system's reason, in `failureMessage` when given.
[[nodiscard]] bool saveExport(const std::string& proposedName, const std::string& fileType,
                const std::function<void(ByteSink&)>& write, const ExportFailureMessage& failureMessage = {});
