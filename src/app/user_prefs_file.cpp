#include "app/user_prefs_file.h"

#include "framework/binary_stream.h"
#include "framework/text.h"

namespace UserPrefsFile {

const std::vector<std::string>& defaultRecords()
{
    static const std::vector<std::string> records = [] {
        const std::string B(1, text::kChr1);
        std::vector<std::string> r = {
            "false" + B + "626" + B + "426", "10", "System", "0-0-0", "false", "false", "Not_Set",
            "false" + B + "Not_Set", "16",
        };
        for (int k = 0; k < 7; ++k)
            r.push_back("false" + B + "0-0-0" + B + "System" + B + "12");
        r.push_back("0-0-0");
        r.push_back("false-255-255-255");
        r.push_back("off");
        r.push_back("Red" + B + "255-0-0");
        r.push_back("Blue" + B + "0-0-255");
        r.push_back("Green" + B + "0-255-0");
        r.push_back("Yellow" + B + "255-255-0");
        r.push_back("false");
        r.push_back("false");
        r.push_back("1");
        r.push_back("false");
        r.push_back("false" + B + "75778A" + B + "0");
        r.push_back("false");
        return r;
    }();
    return records;
}

std::string encode(const std::vector<std::string>& records)
{
    BinaryWriter w;
    for (const std::string& r : records)
        w.writePString(text::cutUtf8(r, 255));
    return w.bytes();
}

std::vector<std::string> decode(const std::string& bytes)
{
    std::vector<std::string> records;
    BinaryReader r(bytes);
    while (!r.eof())
        records.push_back(r.readPString());
    return records;
}

} // namespace UserPrefsFile
