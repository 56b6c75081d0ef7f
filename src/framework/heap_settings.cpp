#include "framework/heap_settings.h"

#include <malloc.h>

#include "framework/folder_item.h"

void keepFreedMemory()
{
    // Blocks up to a month file's size come from the heap, and twice that may lie free at its
    // top before any of it is returned.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMaxFileBytes));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kMaxFileBytes));
}
