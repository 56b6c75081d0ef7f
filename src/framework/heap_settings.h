#pragma once
// How the C library's allocator treats the memory the program frees.

// Keeps freed memory in the process for the next allocation instead of handing it back to the
// system at once. By default a block over 128 KB gets a mapping of its own that is unmapped
// when freed, and free memory at the top of the heap goes back beyond 128 KB, so a month of long
// entries (31 texts of 100 KB) would be faulted in again, page by page, at every visit and for
// every month of a text export; on a virtual machine a page's first touch costs more than
// reading it from the file. Up to the largest month file's worth stays with the process.
// Called once, first thing in main.
void keepFreedMemory();
