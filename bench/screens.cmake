# Every screen of the app measured against its floor: logic, composition and the headless speed
# (rg_screens_bench), the scripts that take the window to each screen (rg_screen_scripts), and
# the bare window that is the window's floor (rg_bare_window); bench/window_tour.py runs the
# window side by side with it.
add_executable(rg_bare_window ${CMAKE_CURRENT_LIST_DIR}/bare_window.cpp)
target_link_libraries(rg_bare_window PRIVATE rg_desktop)
add_executable(rg_screen_scripts ${CMAKE_CURRENT_LIST_DIR}/screen_scripts.cpp)
add_executable(rg_screens_bench ${CMAKE_CURRENT_LIST_DIR}/screens_bench.cpp)
target_link_libraries(rg_screens_bench PRIVATE rg_desktop rg_render benchmark::benchmark)
target_compile_definitions(rg_screens_bench PRIVATE RG_ASSETS_DIR="${RG_ASSETS_DIR}")
