// Included before every C++ unit by GCC 12 (CMakeLists.txt). Its std::string reports a
// -Wrestrict false positive inside its own copy code once `"literal" + str` is inlined; the
// warning is silenced for the library's lines here, so our own code keeps it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#include <string>
#pragma GCC diagnostic pop
