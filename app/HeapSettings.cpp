#include "app/HeapSettings.h"

#include <malloc.h>

namespace ZenthoApp {

void HeapSettings::apply()
{
    // Two malloc arenas for every thread: the work queue's, and the web engine's and video
    // player's many threads, would otherwise each keep an arena of freed pages of its own.
    ::mallopt(M_ARENA_MAX, 2);
    // A fixed threshold: glibc would otherwise raise it to the size of each larger mapped block
    // freed, and then serve frames and pictures of several MB from the main heap, which grows
    // by a frame wherever no freed hole fits and keeps the holes.
    ::mallopt(M_MMAP_THRESHOLD, static_cast<int>(mappedBlockBytes));
}

}
