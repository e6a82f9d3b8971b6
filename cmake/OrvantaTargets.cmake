# Helpers that give every target the same warnings, precompiled header,
# sanitizer options and source collection, so each folder needs a few lines.

option(ORVANTA_SHARED_LIBS "Build the layer libraries as shared libraries" ON)
set(ORVANTA_SOURCE_ROOT "${PROJECT_SOURCE_DIR}/src")
set(ORVANTA_PCH "${PROJECT_SOURCE_DIR}/cmake/pch/OrvantaPch.h")
set(ORVANTA_PCH_WIDGETS "${PROJECT_SOURCE_DIR}/cmake/pch/OrvantaPchWidgets.h")
# A layer library compiles its sources in batches: most of a file's cost is
# the headers it includes, and a batch parses them once.
option(ORVANTA_UNITY_BUILD "Compile the layer libraries in batches of sources" ON)
set(ORVANTA_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per batch of a layer library")
# The environment of every test in a sanitizer build: leaks are reported,
# except those named in cmake/lsan.supp.
function(orvanta_sanitizer_test_env out)
    set(${out}
        "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0"
        "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0"
        "UBSAN_OPTIONS=print_stacktrace=1"
        PARENT_SCOPE)
endfunction()

function(orvanta_apply_options target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(ORVANTA_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(ORVANTA_SANITIZE)
        # Line tables are all a sanitizer report needs.
        target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -g1)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
    target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER
        "ORVANTA_VERSION=\"${PROJECT_VERSION}\"")
endfunction()

# Collects the sources below the given folders of src/, leaving out the folders
# listed after EXCLUDE (they belong to another target).
function(orvanta_collect_sources out)
    cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE" ${ARGN})
    set(result)
    foreach(dir IN LISTS ARG_DIRS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS
            "${ORVANTA_SOURCE_ROOT}/${dir}/*.cpp"
            "${ORVANTA_SOURCE_ROOT}/${dir}/*.h"
            "${ORVANTA_SOURCE_ROOT}/${dir}/*.ui"
            "${ORVANTA_SOURCE_ROOT}/${dir}/*.proto")
        list(APPEND result ${found})
    endforeach()
    foreach(dir IN LISTS ARG_EXCLUDE)
        list(FILTER result EXCLUDE REGEX "^${ORVANTA_SOURCE_ROOT}/${dir}/")
    endforeach()
    set(${out} ${result} PARENT_SCOPE)
endfunction()

# orvanta_add_library(name DIRS folder... [EXCLUDE folder...] [PUBLIC_DEPS ...] [PRIVATE_DEPS ...] [WIDGETS])
# WIDGETS: the library's sources are views; Qt Widgets joins the precompiled header.
function(orvanta_add_library name)
    cmake_parse_arguments(ARG "WIDGETS" "" "DIRS;EXCLUDE;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
    orvanta_collect_sources(sources DIRS ${ARG_DIRS} EXCLUDE ${ARG_EXCLUDE})
    if(NOT sources)
        # A layer that has no code yet still links as a library.
        set(placeholder "${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp")
        file(WRITE "${placeholder}" "namespace { [[maybe_unused]] constexpr int kEmpty = 0; }\n")
        set(sources "${placeholder}")
    endif()
    # Shared by default: every test executable links the whole stack, and with
    # static libraries each one carried its own copy (hundreds of MB apiece in
    # a sanitizer build). No export define, so objects match either way.
    if(ORVANTA_SHARED_LIBS)
        add_library(${name} SHARED ${sources})
        set_target_properties(${name} PROPERTIES DEFINE_SYMBOL "")
    else()
        add_library(${name} STATIC ${sources})
    endif()
    target_include_directories(${name} PUBLIC "${ORVANTA_SOURCE_ROOT}")
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    if(ARG_WIDGETS)
        target_precompile_headers(${name} PRIVATE "${ORVANTA_PCH}" "${ORVANTA_PCH_WIDGETS}")
    else()
        target_precompile_headers(${name} PRIVATE "${ORVANTA_PCH}")
    endif()
    # File-local names must be unique within a library; a file that cannot
    # share a batch sets SKIP_UNITY_BUILD_INCLUSION.
    set_target_properties(${name} PROPERTIES
        UNITY_BUILD ${ORVANTA_UNITY_BUILD}
        UNITY_BUILD_BATCH_SIZE ${ORVANTA_UNITY_BATCH_SIZE})
    orvanta_apply_options(${name})
endfunction()

# Qt Test and library defines differ per folder and per set of linked
# libraries, so each such combination shares one PCH, made by the target
# whose name this returns.
function(orvanta_test_pch out)
    string(MD5 dir_hash "${CMAKE_CURRENT_BINARY_DIR};${ARGN}")
    string(SUBSTRING "${dir_hash}" 0 8 dir_hash)
    set(pch_target orvanta_test_pch_${dir_hash})
    if(NOT TARGET ${pch_target})
        file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/${pch_target}.cpp" "namespace { [[maybe_unused]] constexpr int kPch = 0; }\n")
        add_library(${pch_target} STATIC "${CMAKE_CURRENT_BINARY_DIR}/${pch_target}.cpp")
        target_link_libraries(${pch_target} PRIVATE Qt6::Test ${ARGN})
        if(ARGN MATCHES "orvanta_(gui|widgets)")
            target_precompile_headers(${pch_target} PRIVATE "${ORVANTA_PCH}" "${ORVANTA_PCH_WIDGETS}" <QtTest/QTest>)
        else()
            target_precompile_headers(${pch_target} PRIVATE "${ORVANTA_PCH}" <QtTest/QTest>)
        endif()
        orvanta_apply_options(${pch_target})
    endif()
    set(${out} ${pch_target} PARENT_SCOPE)
endfunction()

# orvanta_add_test(name SOURCES ... LIBS ... LABELS ... [FIXTURES ...] [ENVIRONMENT ...])
# One Qt Test executable per area, registered with CTest.
function(orvanta_add_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;LABELS;FIXTURES;ENVIRONMENT" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
    orvanta_test_pch(pch_target ${ARG_LIBS})
    target_precompile_headers(${name} REUSE_FROM ${pch_target})
    orvanta_apply_options(${name})
    add_test(NAME ${name} COMMAND ${name})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    set(env QT_QPA_PLATFORM=offscreen "ORVANTA_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data" ${ARG_ENVIRONMENT})
    if(ORVANTA_SANITIZE)
        orvanta_sanitizer_test_env(sanitizer_env)
        list(APPEND env ${sanitizer_env})
    endif()
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "${env}")
    if(ARG_FIXTURES)
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED "${ARG_FIXTURES}")
    endif()
endfunction()

# Registers every tst_*.cpp below a tests folder as its own test executable.
# Other files in the folder are helpers: with .cpp files among them they make
# one library that each test links, otherwise they join each test's sources.
# Subfolders named after EXCLUDE belong to another call.
function(orvanta_add_test_folder folder)
    cmake_parse_arguments(ARG "" "PREFIX;TIMEOUT" "LIBS;LABELS;FIXTURES;ENVIRONMENT;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE tests CONFIGURE_DEPENDS "${folder}/tst_*.cpp")
    file(GLOB_RECURSE helpers CONFIGURE_DEPENDS "${folder}/*.cpp" "${folder}/*.h")
    list(FILTER helpers EXCLUDE REGEX "/tst_[^/]*\\.cpp$")
    foreach(excluded IN LISTS ARG_EXCLUDE)
        list(FILTER tests EXCLUDE REGEX "^${folder}/${excluded}/")
        list(FILTER helpers EXCLUDE REGEX "^${folder}/${excluded}/")
    endforeach()
    set(support)
    if(helpers MATCHES "\\.cpp(;|$)")
        set(support ${ARG_PREFIX}support)
        add_library(${support} STATIC ${helpers})
        target_link_libraries(${support} PUBLIC Qt6::Test ${ARG_LIBS})
        target_include_directories(${support} PUBLIC "${PROJECT_SOURCE_DIR}/tests")
        orvanta_test_pch(pch_target ${ARG_LIBS})
        target_precompile_headers(${support} REUSE_FROM ${pch_target})
        orvanta_apply_options(${support})
        set(helpers)
    endif()
    foreach(test_source IN LISTS tests)
        get_filename_component(base "${test_source}" NAME_WE)
        string(REGEX REPLACE "^tst_" "" base "${base}")
        orvanta_add_test(${ARG_PREFIX}${base}
            SOURCES "${test_source}" ${helpers}
            LIBS ${ARG_LIBS}
            LABELS ${ARG_LABELS}
            FIXTURES ${ARG_FIXTURES}
            ENVIRONMENT ${ARG_ENVIRONMENT}
            TIMEOUT ${ARG_TIMEOUT})
        if(support)
            target_link_libraries(${ARG_PREFIX}${base} PRIVATE ${support})
        endif()
    endforeach()
endfunction()
