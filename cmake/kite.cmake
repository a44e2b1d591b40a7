# kite_module(NAME DIR [DEPS ...]): a static library from every .cpp under src/DIR.
function(kite_module name dir)
    cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp")
    foreach(pattern IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${pattern}")
    endforeach()
    # A module with no sources yet stays out of the build rather than breaking it.
    if(NOT sources)
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# Programs that draw through Mesa rasterise on their own thread: LeakSanitizer's stop-the-world tracer sometimes
# crashed at exit among llvmpipe's worker threads, failing a test that had passed.
set(KITE_GL_TEST_ENVIRONMENT "LP_NUM_THREADS=0")

# kite_test(NAME [GL] DIRS dir... [DEPS ...]): one GoogleTest executable from every .cpp under each tests/DIR;
# GL marks a program that draws through Mesa.
function(kite_test name)
    cmake_parse_arguments(ARG "GL" "" "DIRS;DEPS" ${ARGN})
    set(sources "")
    foreach(dir IN LISTS ARG_DIRS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp")
        list(APPEND sources ${found})
    endforeach()
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests")
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
    if(ARG_GL AND KITE_SANITIZE)
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "${KITE_GL_TEST_ENVIRONMENT}")
    else()
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
    endif()
endfunction()

# kite_bench(NAME SOURCE [GL] [DEPS ...]): one Google Benchmark executable; GL as for kite_test.
function(kite_bench name source)
    cmake_parse_arguments(ARG "GL" "" "DEPS" ${ARGN})
    add_executable(${name} ${source})
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
    # A very short run keeps every benchmark building and working under the test command.
    add_test(NAME ${name}_smoke COMMAND ${name} --benchmark_min_time=0.001)
    if(ARG_GL AND KITE_SANITIZE)
        set_tests_properties(${name}_smoke PROPERTIES ENVIRONMENT "${KITE_GL_TEST_ENVIRONMENT}")
    endif()
endfunction()
