#include "framework/heap_settings.h"

#include <cstdlib>

#include "framework/folder_item.h"

void keepFreedMemory()
{
    // glibc raises its mmap threshold to the size of a mapped block when that block is freed,
    // and keeps twice that free at the top of the heap. Freeing one block of the largest month
    // file's size makes blocks up to that size come from the heap and stay there, while the
    // allocator still adjusts on its own. Fixing the thresholds with mallopt would turn that
    // adjustment off, which made printing a tenth slower (the PDF engine's 10 MB buffers).
    void* volatile block = std::malloc(kMaxFileBytes);
    std::free(block);
}
