#pragma once
// A picture file opened by its content, whatever its name: the background picture chosen in
// Preferences and the one a calendar window loads again when it opens go through here. Only a
// regular file is read, opened without waiting: a FIFO or a device named as a picture would
// otherwise hold up whoever opens it. A picture is decoded no larger than a background needs
// (kMaxPicturePixels): a larger JPEG is decoded at a reduced size, which a picture stretched
// over a window cannot be told from; any other larger picture is refused. The work is bounded
// and the reader touches nothing but the file, so it may run away from the event loop.

#include <functional>
#include <string>
#include <vector>

#include <QImage>
#include <QSize>

class QObject;

struct PictureRead {
    // Null when the file is missing, is no regular file, or is not a picture that can be read
    // within those bounds.
    QImage picture;
    // The picture's size when it was refused only for being larger than kMaxPicturePixels and
    // not a JPEG; empty otherwise.
    QSize tooLarge;
};

PictureRead readPictureFile(const std::string& path);

// Reads the picture at `path` on a worker thread and hands it (as above) to `done` on
// `context`'s thread; nothing is handed when `context` is gone by then. A large picture takes
// seconds to decode, which neither the window nor a quit waits for.
void readPictureFileAway(const std::string& path, QObject* context, std::function<void(const PictureRead&)> done);
// True while a read started by readPictureFileAway runs: a quit then ends the process once its
// saves are done rather than wait for the decoder, which cannot be stopped.
bool pictureReadsRunning();
// Hands every read that has finished to its `done` now, before the event loop would: a session
// ending takes what has been read by then. On the event loop's thread.
void takeFinishedPictureReads();

// Runs on the worker before each read that readPictureFileAway starts: tests hold reads with it,
// as a slow decode would. The program sets none.
void setPictureReadGate(std::function<void()> gate);

// The file name extensions, without dots, of the formats read here besides PICT ("png",
// "gif", ...).
std::vector<std::string> pictureFileExtensions();
