# The garage's frames on the real app: its steady frame against the blended floor, and the worst
# frame of a change of vehicle.
add_executable(rg_garage_bench ${CMAKE_CURRENT_LIST_DIR}/garage_bench.cpp)
target_link_libraries(rg_garage_bench PRIVATE rg_desktop rg_render benchmark::benchmark)
target_compile_definitions(rg_garage_bench PRIVATE RG_ASSETS_DIR="${RG_ASSETS_DIR}")
