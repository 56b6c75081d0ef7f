// The message a later launch hands to the running one: any bytes are taken as a list of
// absolute paths that writes back to the same bytes, or dropped whole.

#include <cstdint>
#include <cstdlib>

#include <QByteArray>

#include "app/instance_link.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray message(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto paths = parseInstanceMessage(message);
    if (!paths)
        return 0;
    if (message.size() > kMaxInstanceMessage)
        std::abort();
    QByteArray again = paths->empty() ? QByteArray(1, '\0') : QByteArray();
    for (const std::string& p : *paths) {
        if (p.empty() || p.front() != '/' || p.find('\0') != std::string::npos)
            std::abort();
        again += QByteArray::fromStdString(p) + '\0';
    }
    if (again != message)
        std::abort();
    return 0;
}
