#include "print/export_file.h"

#include "framework/folder_item.h"
#include "framework/system_services.h"

bool saveExport(const std::string& proposedName, const std::string& fileType, const std::string& bytes)
{
    const auto chosen = services().saveFile(proposedName, fileType);
    if (!chosen)
        return false;
    const FolderItem file(*chosen);
    std::string error;
    if (file.writeAll(bytes, &error))
        return true;
    services().message("Unable to access file -->" + file.name() + ": " + error);
    return false;
}
