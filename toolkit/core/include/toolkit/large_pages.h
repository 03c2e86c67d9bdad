#pragma once
// Backing long buffers with large pages. Memory a program takes afresh costs a page fault the
// first time each page is written; on the virtual machines the programs run on that is about
// 1.7 µs per 4 KiB page, more than writing the page. A buffer of tens of megabytes written in one
// go (a decoded library) is far cheaper in 2 MiB pages.
#include <cstddef>

namespace toolkit {

// Asks the system to back the whole 2 MiB pages within [begin, begin + size) with large pages
// where it can. For memory this program owns and has not written yet; only a hint, which systems
// without large pages for ordinary memory ignore.
void preferLargePages(void* begin, std::size_t size);

}  // namespace toolkit
