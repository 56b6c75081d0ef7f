#pragma once
// One running Tibbet per DataFolder: a second launch hands its documents to the running
// instance through a local socket named from the DataFolder's path, and ends.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLocalServer;

// The socket name for the DataFolder in use, so two users or two test homes never meet.
std::string instanceServerName();

// Sends the documents (possibly none) to a running instance; false when none answers.
bool handOverToRunningInstance(const std::vector<std::string>& documents);

class InstanceServer {
public:
    // Called with the documents a later launch handed over (empty: bring the window forward).
    using Receiver = std::function<void(const std::vector<std::string>&)>;
    explicit InstanceServer(Receiver receiver);
    ~InstanceServer();
    bool listening() const;

private:
    std::unique_ptr<QLocalServer> server_;
    Receiver receiver_;
};
