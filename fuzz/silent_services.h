#pragma once
// System services for the fuzz targets: no dialog, no beep, every question answered "no".

void installSilentServices();
