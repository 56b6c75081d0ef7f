#include "calendar/file_types.h"

#include <algorithm>
#include <optional>

#include "framework/binary_stream.h"
#include "framework/folder_item.h"
#include "framework/picture_file.h"
#include "framework/text.h"

namespace FileTypes {

const std::vector<FileType>& all()
{
    static const std::vector<FileType> types = {
        {pCalendar, "Calendar", "tib", "Bcal", "Hewb"},
        {pTextSave, "text/Save", "cal", "tcal", "Hewb"},
        {pPict, "pict", ".pict;.pic;.pct;.mac", "PICT", ""},
        {pJpeg, "jpeg", ".jpeg;.jpg;.jpe", "JPEG", "ogle"},
        {pTextHtml, "text/html", ".htm;.html", "TEXT", "TEXT"},
        {pPrefs, "prefs", "", "TibP", "Hewb"},
        {pNpref, "Npref", "prf", "Tibn", "Hewb"},
        {pTextPlain, "text/plain",
         ".asc;.ascii;.bas;.c;.class;.cp;.cpp;.h;.hp;.hpp;.i3;.java;.m2;.m3;.mak;.text;.txt", "TEXT", "????"},
        {pPrefs2, "prefs2", "pref", "Tib2", "Hewb"},
    };
    return types;
}

const FileType* byName(const std::string& name)
{
    for (const FileType& t : all()) {
        if (t.name == name)
            return &t;
    }
    return nullptr;
}

const FileType& of(FileTypeId type)
{
    const auto& types = all();
    return *std::find_if(types.begin(), types.end(), [type](const FileType& t) { return t.id == type; });
}

std::string_view name(FileTypeId type)
{
    switch (type) {
    case text:
        return "text";
    case picture:
        return "picture";
    case missing:
        return "";
    default:
        return of(type).name;
    }
}

} // namespace FileTypes

namespace {

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string extensionOf(const std::string& fileName)
{
    const auto dot = fileName.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return {};
    return lower(fileName.substr(dot + 1));
}

std::optional<FileTypeId> typeOfExtension(const std::string& ext)
{
    for (const FileType& t : FileTypes::all()) {
        for (std::string e : text::split(t.extensions, ";")) {
            if (!e.empty() && e.front() == '.')
                e.erase(0, 1);
            if (!e.empty() && e == ext)
                return t.id;
        }
    }
    return std::nullopt;
}

bool looksLikeMonthFile(const std::string& bytes)
{
    const std::string head = text::nthField(bytes, std::string(1, text::kChr1), 1);
    const std::vector<std::string> fields = text::split(head, text::kChr174);
    // The four numbers stand before the header's final separator; the calendar name before
    // them may itself hold a Chr(174).
    const std::size_t n = fields.size();
    if (n < 6 || !fields[n - 1].empty())
        return false;
    const int month = text::valInt(fields[n - 4]);
    return text::isDigits(fields[n - 5]) && month >= 1 && month <= 12 && text::isDigits(fields[n - 3]) &&
           text::isDigits(fields[n - 2]) && bytes.size() > head.size();
}

std::vector<std::string> firstLines(const std::string& bytes, int n)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (static_cast<int>(lines.size()) < n && start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = bytes.size();
        lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
        if (end < bytes.size() && bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n')
            ++start;
    }
    return lines;
}

bool looksLikeLegacyMonth(const std::string& bytes)
{
    const auto lines = firstLines(bytes, 2);
    if (lines.size() < 2 || !text::isDigits(lines[0]) || !text::isDigits(lines[1]))
        return false;
    const int month = text::valInt(lines[1]);
    return month >= 1 && month <= 12;
}

// A run of one-byte-length records that covers the whole file.
bool isRecordFile(const std::string& bytes, std::string* firstRecord, std::string* secondRecord)
{
    BinaryReader reader(bytes);
    int count = 0;
    std::size_t consumed = 0;
    while (!reader.eof()) {
        const std::size_t length = static_cast<unsigned char>(bytes[consumed]);
        if (consumed + 1 + length > bytes.size())
            return false;
        const std::string record = reader.readPString();
        if (count == 0 && firstRecord)
            *firstRecord = record;
        if (count == 1 && secondRecord)
            *secondRecord = record;
        consumed += 1 + length;
        ++count;
    }
    return count > 0;
}

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// The preference type a file's first record marks: the flag of a UserPrefsFile, or the
// flag colour entry of a LegacyUserPrefsFile.
std::optional<FileTypeId> prefsTypeOf(const std::string& first)
{
    if (startsWith(first, "true") || startsWith(first, "false"))
        return FileTypes::pNpref;
    if (first.find(text::kChr1) != std::string::npos)
        return FileTypes::pPrefs;
    return std::nullopt;
}

// A ".prf" file is told apart by its first record alone, so that a LegacyUserPrefsFile cut
// short is still read as one.
std::optional<FileTypeId> typeOfFirstRecord(const std::string& bytes)
{
    if (bytes.empty() || static_cast<unsigned char>(bytes[0]) + 1u > bytes.size())
        return std::nullopt;
    return prefsTypeOf(BinaryReader(bytes).readPString());
}

std::optional<FileTypeId> typeOfRecords(const std::string& bytes)
{
    std::string first;
    if (!isRecordFile(bytes, &first, nullptr))
        return std::nullopt;
    return prefsTypeOf(first);
}

// "*.jpeg *.jpg" for extensions written with or without their dots, each pattern once.
std::string patternsFor(const std::vector<std::string>& extensions)
{
    std::vector<std::string_view> seen;
    std::string patterns;
    for (const std::string& e : extensions) {
        const std::string_view bare = std::string_view(e).substr(!e.empty() && e.front() == '.' ? 1 : 0);
        if (bare.empty() || std::find(seen.begin(), seen.end(), bare) != seen.end())
            continue;
        seen.push_back(bare);
        patterns += patterns.empty() ? "*." : " *.";
        patterns += bare;
    }
    return patterns;
}

} // namespace

FileTypeId fileTypeOfContent(const std::string& fileName, const std::string& bytes)
{
    if (bytes.size() > kSniffBytes)
        return fileTypeOfContent(fileName, bytes.substr(0, kSniffBytes));
    const std::string ext = extensionOf(fileName);
    if (!ext.empty()) {
        const std::optional<FileTypeId> byExt = typeOfExtension(ext);
        // A ".prf" file's first record says which form it is; one that marks neither form is
        // not a preferences file.
        if (byExt == FileTypes::pNpref)
            return typeOfFirstRecord(bytes).value_or(FileTypes::text);
        if (byExt)
            return *byExt;
    }
    if (looksLikeMonthFile(bytes))
        return FileTypes::pCalendar;
    if (looksLikeLegacyMonth(bytes))
        return FileTypes::pTextSave;
    if (const std::optional<FileTypeId> records = typeOfRecords(bytes))
        return *records;
    if (fileName == "Tibbet Prefs" && bytes.find('\0') != std::string::npos)
        return FileTypes::pPrefs;
    return FileTypes::text;
}

FileTypeId fileTypeOf(const FolderItem& file)
{
    if (!file.isFile())
        return file.exists() ? FileTypes::text : FileTypes::missing;
    // An extension that names a type decides without a look inside, but for a preferences file,
    // whose first record tells which form it is.
    const std::optional<FileTypeId> byExt = typeOfExtension(extensionOf(file.name()));
    if (byExt && byExt != FileTypes::pNpref)
        return *byExt;
    const std::optional<std::string> head = file.readHead(kSniffBytes);
    // What a preferences file that cannot be read holds cannot be told: it stays one.
    if (!head && byExt)
        return *byExt;
    return fileTypeOfContent(file.name(), head.value_or(std::string()));
}

std::string fileDialogTypes(std::initializer_list<FileTypeId> types)
{
    std::string names;
    for (const FileTypeId type : types) {
        if (!names.empty())
            names += ';';
        names += FileTypes::name(type);
    }
    return names;
}

std::string fileDialogFilter(const std::string& typeNames)
{
    std::string filters;
    for (const std::string& name : text::split(typeNames, ";")) {
        const FileType* t = FileTypes::byName(name);
        // No registered type is named "text": it stands for any file, which a month file saved
        // under a name without ".tib" needs.
        if (!t && name == FileTypes::name(FileTypes::text)) {
            filters += filters.empty() ? "All files (*)" : ";;All files (*)";
            continue;
        }
        // Nor "picture": it stands for every picture the program reads, by the names of the two
        // picture types and those of every format the image readers know.
        std::string patterns;
        if (!t && name == FileTypes::name(FileTypes::picture)) {
            std::vector<std::string> extensions = text::split(FileTypes::of(FileTypes::pJpeg).extensions, ";");
            for (const std::string& e : text::split(FileTypes::of(FileTypes::pPict).extensions, ";"))
                extensions.push_back(e);
            for (const std::string& e : pictureFileExtensions())
                extensions.push_back(e);
            patterns = patternsFor(extensions);
        } else if (t) {
            patterns = patternsFor(text::split(t->extensions, ";"));
        } else {
            continue;
        }
        if (patterns.empty())
            patterns.assign(1, '*');
        if (!filters.empty())
            filters += ";;";
        filters += (t ? name : std::string("Pictures")) + " (" + patterns + ")";
    }
    return filters;
}
