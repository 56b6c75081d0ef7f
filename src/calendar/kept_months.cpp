#include "calendar/kept_months.h"

#include "calendar/legacy_month_file.h"
#include "calendar/month_file.h"
#include "framework/text.h"

namespace {

// The header of either kind of month file lies within its first bytes.
constexpr std::size_t kHeaderBytes = 4096;

// Whether an entry's name is `name`, a blank and a year, with ".tib" or without.
bool isMonthFileOf(std::string_view entry, const std::string& name)
{
    if (entry.size() <= name.size() + 1 || entry.substr(0, name.size()) != name || entry[name.size()] != ' ')
        return false;
    std::string_view year = entry.substr(name.size() + 1);
    if (year.size() > 4 && year.substr(year.size() - 4) == ".tib")
        year.remove_suffix(4);
    return text::isDigits(year);
}

// The month a file holds, or 0.
int monthHeldBy(const FolderItem& file)
{
    const auto head = file.readHead(kHeaderBytes);
    if (!head)
        return 0;
    if (const auto month = MonthFile::decode(*head))
        return month->month;
    const LegacyMonthFile::Month legacy = LegacyMonthFile::decode(*head);
    return legacy.status == LegacyMonthFile::Month::Status::Ok ? legacy.month : 0;
}

} // namespace

std::map<std::string, std::vector<int>> monthsKeptUnder(const FolderItem& folder, const std::set<std::string>& names)
{
    std::map<std::string, std::vector<int>> kept;
    if (names.empty())
        return kept;
    for (const FolderEntry& entry : folder.listing()) {
        if (entry.isFolder)
            continue;
        for (const std::string& name : names) {
            if (!isMonthFileOf(entry.name, name))
                continue;
            if (const int month = monthHeldBy(folder.child(entry.name)))
                kept[name].push_back(month);
        }
    }
    return kept;
}
