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
