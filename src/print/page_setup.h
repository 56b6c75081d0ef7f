#pragma once
// Page setup: the system's page setup dialog for the page setup a calendar window prints with.

#include <functional>
#include <string>

class PrinterSetup;

// Shows the page setup dialog for `setup`, its document named `title`. Confirmed, `setup` takes
// the page chosen and `store` is handed its setup string (for the global preferences file); when
// that fails (`error` set to the system's reason) the user is told which file could not be
// written and why, and the setup stays in use. True when a confirmed setup was stored.
[[nodiscard]] bool askPageSetup(PrinterSetup& setup, const std::string& title,
                  const std::function<bool(const std::string& setupString, std::string& error)>& store);
