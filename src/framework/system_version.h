#pragma once
// The version of the system the program runs on, as the Gestalt "sysv" value gave it (1049 is
// 10.4.9). Any system the program runs on now counts as a current one, so every "10.2 and
// later" path applies.

inline constexpr int kSystemVersion = 1049;
