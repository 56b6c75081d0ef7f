#pragma once
// Comparing pictures pixel for pixel, and ImageMagick's convert as an outside reader of the
// pictures we write.

#include <filesystem>
#include <optional>

#include <QImage>

#include <gtest/gtest.h>

// Same size and the same opaque colour at every pixel; the failure names the first pixel that
// differs.
testing::AssertionResult sameImage(const QImage& actual, const QImage& expected);

// Whether `convert` can be run; tests that need it are skipped without it.
bool haveImageMagick();
// The picture file as ImageMagick reads it, or nothing when it refuses it.
std::optional<QImage> readWithImageMagick(const std::filesystem::path& file);
