# Back ends: sound (SDL2_mixer, or silent with exact timing), the simulated ad network, the
# device's lifecycle and links, headless pictures, and the scenario driver.
add_library(rg_platform STATIC
  ${CMAKE_CURRENT_LIST_DIR}/device.cpp
  ${CMAKE_CURRENT_LIST_DIR}/driver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/headless_sound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/invariants.cpp
  ${CMAKE_CURRENT_LIST_DIR}/monkey.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mixer_audio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mixer_sound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/png_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sim_ad_client.cpp
)
target_link_libraries(rg_platform PUBLIC rg_platform_gfx rg_engine PkgConfig::SDL2)
