# A coloring page fully painted, against the floor of one blended stage-sized copy.
add_executable(rg_coloring_bench ${CMAKE_CURRENT_LIST_DIR}/coloring_bench.cpp)
target_link_libraries(rg_coloring_bench PRIVATE rg_desktop rg_render benchmark::benchmark)
target_compile_definitions(rg_coloring_bench PRIVATE RG_ASSETS_DIR="${RG_ASSETS_DIR}")
