# The browser build's libraries: SDL2 and SDL2_mixer built from Debian's sources by
# tools/web/deps.sh into RG_WEB_DEPS, and the JSON reader's headers copied there. They take the
# names the native build finds them by, so the platform's lists serve both.
if(NOT RG_WEB_DEPS OR NOT EXISTS ${RG_WEB_DEPS}/lib/libSDL2.a)
  message(FATAL_ERROR "RG_WEB_DEPS must name the folder tools/web/deps.sh built (run tools/run-web.sh)")
endif()
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 SYSTEM INTERFACE ${RG_WEB_DEPS}/include/SDL2)
target_link_libraries(PkgConfig::SDL2 INTERFACE ${RG_WEB_DEPS}/lib/libSDL2_mixer.a
                      ${RG_WEB_DEPS}/lib/libSDL2.a)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${RG_WEB_DEPS}/include)
# Exceptions are caught (the JSON reader reports a bad file by one); without this a throw aborts.
# WebAssembly's own exceptions, not emscripten's emulation: that routes every call that could
# unwind through JavaScript, which made reading the library at start several times slower.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# What this emscripten's standard library lacks of C++20, for every file.
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/web/compat/std_compat.h")
