# Each library sees only the folders it may use. Its include root, in the build tree, holds links
# to exactly those folders (or single headers), so an include of anything else fails to compile.
# Screen and play-area libraries also get stand-ins for SDL's and cairo's headers that stop the
# compile with a message, since those would otherwise be found under /usr/include.

set(RG_ROOTS ${CMAKE_BINARY_DIR}/include-roots)

function(rg_include_root target scope)
  set(root ${RG_ROOTS}/${target})
  foreach(item ${ARGN})
    get_filename_component(dir ${root}/${item} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    if(NOT EXISTS ${root}/${item})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${item} ${root}/${item} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

set(RG_FORBIDDEN ${RG_ROOTS}/forbidden)
foreach(h SDL2/SDL.h SDL2/SDL_mixer.h SDL2/SDL_image.h SDL.h SDL_mixer.h SDL_image.h
          cairo/cairo.h cairo.h librsvg/rsvg.h librsvg-2.0/librsvg/rsvg.h pango/pangocairo.h)
  file(WRITE ${RG_FORBIDDEN}/${h}
       "#error \"screen logic must not include ${h}: the platform is reached through engine/services.h\"\n")
endforeach()

# A library that must know no SDL and no drawing library: the engine, the screens, the harness.
function(rg_no_sdl_library target)
  target_include_directories(${target} BEFORE PRIVATE ${RG_FORBIDDEN})
endfunction()

# Build-time proofs that the boundaries hold: each probe compiles one include with a library's
# own include path and must fail (or, for the allowed one, succeed).
function(rg_boundary_probe target header expect)
  string(MAKE_C_IDENTIFIER "${target}_${header}" id)
  set(src ${CMAKE_BINARY_DIR}/probes/${id}.cpp)
  file(WRITE ${src} "#include \"${header}\"\nint rg_probe_${id}() { return 0; }\n")
  add_library(probe_${id} OBJECT EXCLUDE_FROM_ALL ${src})
  target_include_directories(probe_${id} PRIVATE
                             $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
  target_compile_options(probe_${id} PRIVATE $<TARGET_PROPERTY:${target},COMPILE_OPTIONS>)
  if(BUILD_TESTING)
    add_test(NAME boundary.${id}
             COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target probe_${id})
    if(expect STREQUAL "fails")
      # Failing is not enough: it must fail on the include itself.
      set_tests_properties(boundary.${id} PROPERTIES RUN_SERIAL TRUE
        PASS_REGULAR_EXPRESSION "must not include|No such file or directory")
    else()
      set_tests_properties(boundary.${id} PROPERTIES RUN_SERIAL TRUE)
    endif()
  endif()
endfunction()
