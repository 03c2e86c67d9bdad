#include "toolkit/large_pages.h"

namespace toolkit {

// Windows gives large pages only to memory taken with VirtualAlloc by a user holding the right to
// lock pages in memory; ordinary memory stays in 4 KiB pages.
void preferLargePages(void*, std::size_t) {}

}  // namespace toolkit
