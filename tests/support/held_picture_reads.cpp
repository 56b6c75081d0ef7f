#include "support/held_picture_reads.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "framework/picture_file.h"
#include "support/hang_guard.h"

struct HeldPictureReads::State {
    std::mutex mutex;
    std::condition_variable released;
    bool isReleased = false;
    int reached = 0;
};

HeldPictureReads::HeldPictureReads() : state_(std::make_shared<State>())
{
    // The worker keeps the state alive after this is gone.
    setPictureReadGate([state = state_] {
        std::unique_lock<std::mutex> lock(state->mutex);
        ++state->reached;
        // Longer than any wait of a test: one that waits for the program to go on without the
        // read then fails rather than sees the hold end.
        state->released.wait_for(lock, 2 * kHangGuard, [&state] { return state->isReleased; });
    });
}

HeldPictureReads::~HeldPictureReads()
{
    release();
    setPictureReadGate({});
}

void HeldPictureReads::release()
{
    {
        const std::lock_guard<std::mutex> lock(state_->mutex);
        state_->isReleased = true;
    }
    state_->released.notify_all();
}

int HeldPictureReads::reached() const
{
    const std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->reached;
}
