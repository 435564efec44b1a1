#include "app/App.h"

#include <cstdio>

namespace cog::app {
int Main(int, char**) {
    std::puts("cogmill: not yet playable");
    return 0;
}
}  // namespace cog::app
