# Libraries of the browser build, under the prefix scripts/web fills (COGMILL_WEB_PREFIX): the same
# target names the desktop build gets from Debian's packages.
if(NOT COGMILL_WEB_PREFIX)
  message(FATAL_ERROR "COGMILL_WEB_PREFIX is not set: build the browser target with scripts/web")
endif()
set(P ${COGMILL_WEB_PREFIX})

# protoc runs on the build machine; its version matches the library's (one Debian source).
find_program(Protobuf_PROTOC_EXECUTABLE protoc PATHS /usr/bin NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(Protobuf_INCLUDE_DIR ${P}/include CACHE PATH "" FORCE)
set(Protobuf_LIBRARY ${P}/lib/libprotobuf.a CACHE FILEPATH "" FORCE)
find_package(Protobuf REQUIRED)

set(SQLite3_INCLUDE_DIR ${P}/include CACHE PATH "" FORCE)
set(SQLite3_LIBRARY ${P}/lib/libsqlite3.a CACHE FILEPATH "" FORCE)
find_package(SQLite3 REQUIRED)

set(fmt_DIR ${P}/lib/cmake/fmt)
set(spdlog_DIR ${P}/lib/cmake/spdlog)
find_package(fmt REQUIRED CONFIG)
find_package(spdlog REQUIRED CONFIG)

set(BULLET_INCLUDE_DIRS ${P}/include/bullet)
set(BULLET_LIBRARIES ${P}/lib/libBulletDynamics.a ${P}/lib/libBulletCollision.a ${P}/lib/libLinearMath.a)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${P}/include)

# stb is header-only; one file of ours holds its implementation.
set(STB_INCLUDE_DIR ${P}/include/stb)
add_library(cogmill_stb STATIC ${CMAKE_CURRENT_LIST_DIR}/StbImpl.c)
target_include_directories(cogmill_stb PRIVATE ${STB_INCLUDE_DIR})
set(STB_LIBRARY cogmill_stb)

add_library(OpenAL::OpenAL INTERFACE IMPORTED)
target_link_options(OpenAL::OpenAL INTERFACE -lopenal)

# try/catch in the game and in the store: native WebAssembly exceptions (every current browser).
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fwasm-exceptions>)

# Components register themselves from static initialisers: whole archives, as on the desktop.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# Standard headers that libc++ 13 lacks (web/compat), ahead of the system ones.
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/compat)
# emscripten defines `unix` as a macro; the code uses it as a name
add_compile_options(-Uunix $<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
