/*
 * Reads and writes texts behind a one-byte length.
 */
#include "framework/binary_stream.h"

std::string BinaryReader::readPString()
{
    if (eof())
        return {};
    // Taken as unsigned, since a length of 200 would be negative in a signed char.
    const std::size_t n = static_cast<unsigned char>(data_[pos_++]);
    const std::size_t take = std::min(n, data_.size() - pos_);
    std::string text(data_.substr(pos_, take));
    pos_ += take;
    return text;
}

bool BinaryWriter::writePString(std::string_view text)
{
    if (text.size() > 255)
        return false;
    bytes_ += static_cast<char>(text.size());
    bytes_ += text;
    return true;
}
