#pragma once
// Holds back the message boxes of a long operation: while a DeferredMessages lives, messages
// are kept instead of shown, and when it ends each distinct one is shown once, in the order
// first given. Every other service goes on as before.

#include <memory>
#include <string>
#include <vector>

class SystemServices;

class DeferredMessages {
public:
    DeferredMessages();
    ~DeferredMessages();
    DeferredMessages(const DeferredMessages&) = delete;
    DeferredMessages& operator=(const DeferredMessages&) = delete;

    // The messages kept so far, each distinct one once in the order first given; they are the
    // caller's to show, and are not shown when this ends.
    std::vector<std::string> take();

private:
    class Holder;
    Holder* holder_; // owned by the services slot while this lives
};
