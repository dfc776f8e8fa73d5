# Drawing cost of scenes and of the app's screens against the floor of one stage-sized copy.
add_executable(rg_render_bench ${CMAKE_CURRENT_LIST_DIR}/render_bench.cpp)
target_link_libraries(rg_render_bench PRIVATE rg_desktop rg_render benchmark::benchmark)
target_compile_definitions(rg_render_bench PRIVATE
  RG_RENDER_DEMO_DIR="${CMAKE_SOURCE_DIR}/tests/render_demo"
  RG_ASSETS_DIR="${RG_ASSETS_DIR}")
