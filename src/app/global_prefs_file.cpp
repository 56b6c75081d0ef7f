/*
 * Splits the preferences text by position, counting from 1: "A#&%1#&%B" gives page setup "A", true
 * and "B".
 */
#include "app/global_prefs_file.h"

#include "framework/text.h"

namespace GlobalPrefsFile {

Fields parse(std::string_view bytes, std::string_view separator)
{
    Fields f;
    f.pageSetup = text::nthField(bytes, separator, 1);
    f.openDefaultUser = text::nthField(bytes, separator, 2) == "1";
    f.defaultUser = text::nthField(bytes, separator, 3);
    return f;
}

} // namespace GlobalPrefsFile
