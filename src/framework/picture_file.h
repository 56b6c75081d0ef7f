#pragma once
// A picture file opened by its content, whatever its name: the background picture chosen in
// Preferences and the one a calendar window loads again when it opens go through here.

#include <string>

#include <QImage>

// The picture, or a null image when the file is missing or not a picture that can be read.
QImage readPictureFile(const std::string& path);
