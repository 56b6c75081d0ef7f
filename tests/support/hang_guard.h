#pragma once
// How long a test waits for an event it needs (a signal, a file, a process's end) before it calls
// the wait hung. Only a hang should reach it: a sanitizer build on a loaded machine can take many
// times its usual time, so a wait never stands for a promise of speed. It stays well inside
// ctest's bound for one test, so a hung wait fails with its own message.

#include <chrono>

inline constexpr std::chrono::seconds kHangGuard{120};
// The same bound for Qt's waits, which take milliseconds.
inline constexpr int kHangGuardMs = static_cast<int>(std::chrono::milliseconds(kHangGuard).count());
