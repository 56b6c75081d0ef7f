#pragma once
// Records of one length byte followed by that many bytes, as the preference files keep them.

#include <cstddef>
#include <string>
#include <string_view>

class BinaryReader {
public:
    explicit BinaryReader(std::string data) : data_(std::move(data)) {}
    bool eof() const { return pos_ >= data_.size(); }
    // The next record; a record cut short by the end of the data yields what is there, and
    // reading past the end yields the empty text.
    std::string readPString();
    // The bytes up to the end.
    std::string_view rest() const { return std::string_view(data_).substr(pos_ < data_.size() ? pos_ : data_.size()); }

private:
    std::string data_;
    std::size_t pos_ = 0;
};

class BinaryWriter {
public:
    // Texts longer than 255 bytes must be cut by the caller; writePString refuses them.
    [[nodiscard]] bool writePString(std::string_view text);
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};
