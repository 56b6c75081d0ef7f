#pragma once
// Holds every picture read started away from the event loop (readPictureFileAway) before it
// begins, as a slow decode would, until released: what the program does meanwhile is then
// seen without a sleep. Released reads go on at once; a hold lasts twice the hang guard at most.

#include <memory>

class HeldPictureReads {
public:
    HeldPictureReads();
    ~HeldPictureReads(); // releases
    HeldPictureReads(const HeldPictureReads&) = delete;
    HeldPictureReads& operator=(const HeldPictureReads&) = delete;

    void release();
    // How many reads have come to the hold so far.
    int reached() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};
