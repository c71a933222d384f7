/* The OGG Vorbis decoder, compiled from the stb_vorbis source Debian's libstb-dev installs, so every
 * build of the game (the browser's too) compiles it rather than linking a library. Its own warnings are
 * kept out of ours by a per-file option in CMakeLists.txt; SoundFile.cpp is its only user. */
#define STB_VORBIS_NO_STDIO 1
#include <stb/stb_vorbis.h>
