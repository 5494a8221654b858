// The program's memory allocator settings. The program links jemalloc in place of the C
// library's allocator: a closed conversation's views free most of what they took, but blocks
// that live on (caches, history rows, the engine's pools) are made while those views are open
// and land between their blocks. The C library's heap keeps every page such a block touches, so
// memory stayed about 20 MB above where it was once the conversations had closed. jemalloc keeps
// each size of block on pages of its own, and with these settings it hands pages back as soon
// as they are empty: one arena (one thread does nearly all the allocating), one-page slabs (a
// long-lived block holds one page, not a run of them) and no delay before empty pages go back.
// Closing a conversation flushes the thread cache, which would otherwise keep freed blocks and
// their pages for reuse (CommunicationsWindowManager::reclaimMemory).

extern "C" {
// Read by jemalloc at its first allocation; this definition in the executable takes the place
// of the library's empty one.
__attribute__((used, visibility("default"))) const char* malloc_conf =
    "narenas:1,dirty_decay_ms:0,muzzy_decay_ms:0,slab_sizes:1-4096:1";
}
