/*
 * Asks for a file through services(), then lets the caller's writer fill it. Cancelling is silent,
 * while a failed write shows a message; both return false.
 */
#include "print/export_file.h"

#include "framework/folder_item.h"
#include "framework/system_services.h"

bool saveExport(const std::string& proposedName, const std::string& fileType,
                const std::function<void(ByteSink&)>& write, const ExportFailureMessage& failureMessage)
{
    const auto chosen = services().saveFile(proposedName, fileType);
    if (!chosen)
        return false;
    const FolderItem file(*chosen);
    std::string error;
    if (file.writeInPieces(write, &error))
        return true;
    // An empty std::function tests false, which selects the built-in message.
    services().message(failureMessage ? failureMessage(file.name(), error)
                                      : "Unable to access file -->" + file.name() + ": " + error);
    return false;
}
