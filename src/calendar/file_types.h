#pragma once
// The nine registered file types, and recognising which of them a file matches.
// Linux keeps no type codes, so a file is recognised by its extension first and, when it has
// none, by its content.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class FolderItem;

// The nine registered types by the names of the fields that hold them, in registration order,
// and the answers that name no registered type. The program compares these; the types' names
// ("Calendar", "Npref", ...) are spelt only in the table of types, and used where a file
// dialog is asked for a kind of file.
enum class FileTypeId {
    pCalendar,
    pTextSave,
    pPict,
    pJpeg,
    pTextHtml,
    pPrefs,
    pNpref,
    pTextPlain,
    pPrefs2,
    text,    // "text": a file the program cannot place; in a file dialog, any file
    picture, // "picture": in a file dialog, every picture the program reads; no file is one
    missing, // "": no such file
};

struct FileType {
    FileTypeId id;
    std::string name;
    std::string extensions; // joined by ";"
    std::string macType;
    std::string macCreator;
};

namespace FileTypes {
using enum FileTypeId;
// The nine types, in registration order.
const std::vector<FileType>& all();
const FileType* byName(const std::string& name);
// A registered type (one of the nine).
const FileType& of(FileTypeId type);
// The type's name: a registered type's, "text", "picture", or "" for a missing file.
std::string_view name(FileTypeId type);
} // namespace FileTypes

// A file's type is told from at most its first 64 KB.
inline constexpr std::size_t kSniffBytes = 64 * 1024;

// The registered type a file matches (pCalendar, pTextSave, pNpref, ...), `text` for a file the
// program cannot place, or `missing` when the file does not exist.
FileTypeId fileTypeOf(const FolderItem& file);
// The same for bytes already read (only their first kSniffBytes count), given the file's name.
FileTypeId fileTypeOfContent(const std::string& fileName, const std::string& bytes);
// What a file dialog is asked to offer: the types' names joined by ";" ("Calendar;text").
std::string fileDialogTypes(std::initializer_list<FileTypeId> types);
// A file dialog filter ("Calendar (*.tib)") for type names joined by ";"; the unregistered
// name "text" gives "All files (*)", and "picture" one filter of every picture the program reads.
std::string fileDialogFilter(const std::string& typeNames);
