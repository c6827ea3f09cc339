#pragma once

#include <functional>

// Image decoding off the GUI thread, on a pool of its own with fewer threads than cores, so
// that a gallery full of photos leaves the GUI thread a core and other work its pool. Work
// still queued when the application ends is dropped.
namespace ImageDecodeQueue {
void async(std::function<void()> work);
}
