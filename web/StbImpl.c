/* The browser build has no libstb: the font rasteriser is compiled here from its header. */
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
