# The browser target: cogmill.js, cogmill.wasm and cogmill.data (assets, tables, the font) with
# the page (index.html) in COGMILL_WEB_OUT. COGMILL_WEB_ASSETS is a built assets folder (the
# desktop build's `assets` target makes one: the tables need the host's cfgtool).
if(NOT COGMILL_WEB_ASSETS OR NOT EXISTS ${COGMILL_WEB_ASSETS}/GameConfigurations.bin)
  message(FATAL_ERROR "COGMILL_WEB_ASSETS must name a built assets folder (scripts/web makes it)")
endif()
set(COGMILL_WEB_OUT ${CMAKE_BINARY_DIR}/.. CACHE PATH "where the page and its files go")
set(COGMILL_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)

add_executable(cogmill app/WebMain.cpp)
target_link_libraries(cogmill PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,cogmill_app>")
set_target_properties(cogmill PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${COGMILL_WEB_OUT})
target_link_options(cogmill PRIVATE
  -O2 -fwasm-exceptions
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,addRunDependency,removeRunDependency
  "SHELL:--preload-file ${COGMILL_WEB_ASSETS}@/assets"
  "SHELL:--preload-file ${COGMILL_WEB_FONT}@${COGMILL_WEB_FONT}")
set_property(TARGET cogmill APPEND PROPERTY LINK_DEPENDS ${COGMILL_WEB_ASSETS}/GameConfigurations.bin)

# The page: copied beside the program.
foreach(f index.html page.js)
  configure_file(${CMAKE_SOURCE_DIR}/web/${f} ${COGMILL_WEB_OUT}/${f} COPYONLY)
endforeach()
