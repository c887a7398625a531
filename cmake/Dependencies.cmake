# System libraries only. A missing one stops the configure step and names the Debian
# package that provides it; scripts/install-deps installs them all.
function(mm_missing what package)
    message(FATAL_ERROR "${what} not found: install the Debian package '${package}' "
                        "(or run scripts/install-deps)")
endfunction()

find_package(SQLite3 QUIET)
if(NOT SQLite3_FOUND)
    mm_missing("SQLite 3" libsqlite3-dev)
endif()

find_package(nlohmann_json 3 QUIET)
if(NOT nlohmann_json_FOUND)
    mm_missing("nlohmann JSON" nlohmann-json3-dev)
endif()

# Recast/Detour (navigation) ship no CMake package on Debian: found by hand, as imported
# targets so their headers are system headers for our warnings.
find_path(MM_RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation)
find_library(MM_RECAST_LIBRARY Recast)
find_library(MM_DETOUR_LIBRARY Detour)
if(NOT MM_RECAST_INCLUDE_DIR OR NOT MM_RECAST_LIBRARY OR NOT MM_DETOUR_LIBRARY)
    mm_missing("Recast/Detour" librecast-dev)
endif()
foreach(lib Recast Detour)
    string(TOUPPER ${lib} upper)
    add_library(Recast::${lib} UNKNOWN IMPORTED)
    set_target_properties(Recast::${lib} PROPERTIES
        IMPORTED_LOCATION "${MM_${upper}_LIBRARY}"
        INTERFACE_INCLUDE_DIRECTORIES "${MM_RECAST_INCLUDE_DIR}")
endforeach()

find_package(Bullet QUIET)
if(NOT BULLET_FOUND)
    mm_missing("Bullet physics" libbullet-dev)
endif()
# Bullet's package config gives paths relative to its root and bare library names.
add_library(mm_bullet INTERFACE)
target_include_directories(mm_bullet SYSTEM INTERFACE "${BULLET_ROOT_DIR}/${BULLET_INCLUDE_DIR}")
target_link_directories(mm_bullet INTERFACE "${BULLET_ROOT_DIR}/${BULLET_LIBRARY_DIRS}")
target_link_libraries(mm_bullet INTERFACE BulletDynamics BulletCollision LinearMath)

if(MM_BUILD_TESTS)
    find_package(GTest QUIET)
    if(NOT GTest_FOUND)
        mm_missing("GoogleTest" "googletest libgtest-dev libgmock-dev")
    endif()
endif()

if(MM_BUILD_BENCH)
    find_package(benchmark QUIET)
    if(NOT benchmark_FOUND)
        mm_missing("Google Benchmark" libbenchmark-dev)
    endif()
endif()

# The window: SDL2 for the window, events and GL context, libepoxy for GL 3.3 core
# functions, stb_image_write (header only) for screenshots.
find_package(SDL2 QUIET)
if(NOT SDL2_FOUND)
    mm_missing("SDL2" libsdl2-dev)
endif()
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
    pkg_check_modules(MM_EPOXY QUIET IMPORTED_TARGET epoxy)
endif()
if(NOT MM_EPOXY_FOUND)
    mm_missing("libepoxy" libepoxy-dev)
endif()
find_path(MM_STB_INCLUDE_DIR stb_image_write.h PATH_SUFFIXES stb)
if(NOT MM_STB_INCLUDE_DIR)
    mm_missing("stb_image_write" libstb-dev)
endif()
add_library(mm_window_deps INTERFACE)
if(TARGET SDL2::SDL2)
    target_link_libraries(mm_window_deps INTERFACE SDL2::SDL2)
else()
    target_include_directories(mm_window_deps SYSTEM INTERFACE ${SDL2_INCLUDE_DIRS})
    target_link_libraries(mm_window_deps INTERFACE ${SDL2_LIBRARIES})
endif()
target_link_libraries(mm_window_deps INTERFACE PkgConfig::MM_EPOXY)
target_include_directories(mm_window_deps SYSTEM INTERFACE "${MM_STB_INCLUDE_DIR}")
