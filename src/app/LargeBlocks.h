#pragma once

namespace app {

// Rasters and turned copies of a megabyte or more come and go as the camera zooms. The C library would
// raise its threshold for mapping large blocks each time one is freed and then carve the next ones out of
// its heap, which it keeps: a long fight drawn held some 50 MB more than it used. This fixes the threshold
// (glibc; nothing elsewhere), so that every block over it is mapped and given back when freed. Called once,
// first thing, by programs that draw.
void MapLargeBlocks();

}  // namespace app
