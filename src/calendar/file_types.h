#pragma once
// The nine registered file types, and recognising a file by the name of the type it matches.
// Linux keeps no type codes, so a file is recognised by its extension first and, when it has
// none, by its content.

#include <cstddef>
#include <string>
#include <vector>

class FolderItem;

struct FileType {
    std::string name;
    std::string extensions; // joined by ";"
    std::string macType;
    std::string macCreator;
};

namespace FileTypes {
// The nine types, in registration order.
const std::vector<FileType>& all();
const FileType* byName(const std::string& name);
} // namespace FileTypes

// A file's type is told from at most its first 64 KB.
inline constexpr std::size_t kSniffBytes = 64 * 1024;

// The name of the registered type a file matches ("Calendar", "text/Save", "Npref", ...),
// "text" for a file the program cannot place, or "" when the file does not exist.
std::string fileTypeOf(const FolderItem& file);
// The same for bytes already read (only their first kSniffBytes count), given the file's name.
std::string fileTypeOfContent(const std::string& fileName, const std::string& bytes);
// A file dialog filter ("Calendar (*.tib)") for type names joined by ";"; the unregistered
// name "text" gives "All files (*)", and "picture" one filter of every picture the program reads.
std::string fileDialogFilter(const std::string& typeNames);
