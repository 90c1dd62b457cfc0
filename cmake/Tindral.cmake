# Small helpers shared by the build of every layer.

# Adds every immediate sub-folder of the current source folder that holds a CMakeLists.txt,
# so that a new component needs no edit of its parent's build file.
function(tindral_add_subdirs)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# Builds of the whole tree are dominated by the same headers parsed and the same templates instantiated in every
# source: the sources of each test program can be compiled together in batches (unity build) over one precompiled
# header. A file-local helper must therefore have a name no other source of its program uses (a helper two sources
# need goes in a header of their folder, as tests/platform/display/FramePixel.h). TINDRAL_UNITY batches the layers
# too, by the same size instead of their own; CI builds a tree with a batch of 0, every source of a target in one.
option(TINDRAL_UNITY "Compile the sources of each test program and layer in batches" OFF)
set(TINDRAL_UNITY_BATCH 8 CACHE STRING "Sources per batch of a unity build (0: all of a target's sources)")

# A static engine is copied whole into every test program (some 300 MB each with the sanitizers and debug
# information): the test tree builds the libraries shared instead, so that it holds each of them once.
option(TINDRAL_SHARED "Build the engine's libraries as shared libraries" OFF)
if(TINDRAL_SHARED)
  set(TINDRAL_LIBRARY_KIND SHARED)
else()
  set(TINDRAL_LIBRARY_KIND STATIC)
endif()
set(TINDRAL_LAYER_PCH <algorithm> <functional> <memory> <optional> <string> <string_view> <unordered_map> <vector>
    ${PROJECT_SOURCE_DIR}/src/runtime/ClassBuilder.h ${PROJECT_SOURCE_DIR}/src/runtime/Dynamic.h)

# tindral_speed_up(target [UNITY] [PCH header...]). The layers batch only their sources that hold no file-local
# name (see tindral_layer): most others hold a file-local trace place named HERE.
function(tindral_speed_up target)
  cmake_parse_arguments(S "UNITY" "" "PCH" ${ARGN})
  if(TINDRAL_UNITY AND S_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TINDRAL_UNITY_BATCH})
    # A batch is one translation unit: a class of a source that holds a member of that source's file-local type
    # is not the header-defined class this warning is about.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  if(S_PCH)
    target_precompile_headers(${target} PRIVATE ${S_PCH})
  endif()
endfunction()

# The outside libraries (window, drawing, GL, network, audio codecs) belong to the one layer that wraps them.
# Every other layer compiles with this folder ahead of the system's, whose stand-ins stop the build with an error
# naming the rule; the wrapped libraries' own folders are not on those layers' include path at all.
set(TINDRAL_LAYER_GUARD ${CMAKE_CURRENT_LIST_DIR}/layer-guard)

# The layers' folders of src/, bottom up (src/CMakeLists.txt adds them in this order): a layer includes the headers
# of those below it only. Each layer compiles with a folder of its own ahead of src/ that holds, for every header of
# the layers above it, a stand-in of the same path that stops the build with an error naming the rule.
set(TINDRAL_LAYER_FOLDERS runtime platform tindral scripts app)

# tindral_upward_guard(target folder): puts the stand-ins of the headers above src/<folder> ahead of the target's
# include path. Headers added later are picked up when the build re-reads its file lists.
function(tindral_upward_guard target folder)
  list(FIND TINDRAL_LAYER_FOLDERS ${folder} at)
  if(at LESS 0)
    message(FATAL_ERROR "tindral_upward_guard: ${folder} is not one of the layers (${TINDRAL_LAYER_FOLDERS})")
  endif()
  set(guard ${CMAKE_BINARY_DIR}/upward-guard/${folder})
  list(LENGTH TINDRAL_LAYER_FOLDERS count)
  math(EXPR first "${at} + 1")
  if(first LESS count)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${first} ${last})
      list(GET TINDRAL_LAYER_FOLDERS ${i} above)
      file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/src
           ${PROJECT_SOURCE_DIR}/src/${above}/*.h ${PROJECT_SOURCE_DIR}/src/${above}/*.def)
      foreach(header IN LISTS headers)
        file(CONFIGURE OUTPUT ${guard}/${header} CONTENT
             "#error \"${header} belongs to a layer above ${folder}: a layer includes only the layers below it\"\n")
      endforeach()
    endforeach()
  endif()
  file(MAKE_DIRECTORY ${guard})
  target_include_directories(${target} BEFORE PRIVATE ${guard})
endfunction()

# A layer is one static library made of every .cpp below its folder; headers are included from src/.
# tindral_layer(name [LINK lib...] [PRIVATE lib...] [BATCH n] [ALONE src...] [PCH header...]): LINK are the
# libraries it stands on, passed on to whatever links it; PRIVATE are outside libraries only this layer may include
# (whoever links it gets only their symbols). BATCH compiles the layer's sources n at a time (see tindral_speed_up):
# for a layer of many small sources over the same heavy headers. A source that defines file-local names (a line
# that opens an unnamed namespace or starts with static, const, constexpr or inline) compiles alone, so that two
# sources' helpers never meet; so do the sources named by ALONE (paths from the layer's folder): the few that take
# far longer than the rest, so that a parallel build runs each beside the batches instead of inside one. PCH adds
# headers to the layer's precompiled header: heavy ones that its sources share and that change rarely (a change to
# one recompiles the whole layer).
function(tindral_layer name)
  cmake_parse_arguments(L "" "BATCH" "LINK;PRIVATE;ALONE;PCH" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(srcs)
    add_library(${name} ${TINDRAL_LIBRARY_KIND} ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${L_LINK} PRIVATE ${L_PRIVATE})
    if(NOT L_PRIVATE)
      target_include_directories(${name} BEFORE PRIVATE ${TINDRAL_LAYER_GUARD})
    endif()
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
    tindral_upward_guard(${name} ${folder})
    tindral_speed_up(${name} PCH ${TINDRAL_LAYER_PCH} ${L_PCH})
    # TINDRAL_UNITY batches every layer by TINDRAL_UNITY_BATCH, which CI sets to a whole layer at once, so that two
    # sources that would clash in some batch clash there whatever the batches of the other builds.
    if(TINDRAL_UNITY)
      set(L_BATCH ${TINDRAL_UNITY_BATCH})
    endif()
    if(DEFINED L_BATCH)
      foreach(src IN LISTS srcs)
        file(STRINGS ${src} locals REGEX "^(namespace \\{|static |const |constexpr |inline )")
        if(locals)
          set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
      endforeach()
      foreach(src IN LISTS L_ALONE)
        set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endforeach()
      set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${L_BATCH})
      target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${L_LINK} ${L_PRIVATE})
  endif()
endfunction()

set(TINDRAL_TEST_PCH <gtest/gtest.h> <gmock/gmock.h> ${TINDRAL_LAYER_PCH})

# Every test CTest runs starts through this launcher, which gives it a fresh folder of its own for HOME, the XDG
# folders and TMPDIR: no test reads or writes the player's files or sees what another test left behind.
set(TINDRAL_TEST_LAUNCHER ${PROJECT_SOURCE_DIR}/tests/support/run-isolated)

# tindral_add_test(NAME n COMMAND cmd args... [WORKING_DIRECTORY dir]): add_test through the launcher. Every test
# of the build is registered through here or through tindral_test; the suite checks that none is not.
function(tindral_add_test)
  cmake_parse_arguments(T "" "NAME;WORKING_DIRECTORY" "COMMAND" ${ARGN})
  if(T_WORKING_DIRECTORY)
    add_test(NAME ${T_NAME} COMMAND ${TINDRAL_TEST_LAUNCHER} ${T_COMMAND} WORKING_DIRECTORY ${T_WORKING_DIRECTORY})
  else()
    add_test(NAME ${T_NAME} COMMAND ${TINDRAL_TEST_LAUNCHER} ${T_COMMAND})
  endif()
endfunction()

# tindral_test(NAME n SOURCES ... LIBS ... [LABELS ...] [ENV k=v ...] [TIMEOUT s] [SHARDS k])
# One GoogleTest binary, run by CTest as a whole: starting a sanitized test program costs about as much as running
# all of its cases (the loader relocates the instrumented libraries anew in every process), so a process per case
# spent most of the suite's time starting processes. A long program is cut into SHARDS parts, named n.1 … n.k, that
# CTest runs side by side; GoogleTest's own sharding gives every case to exactly one part. A single case runs with
# `build/dev/bin/n --gtest_filter=Fixture.Case`.
function(tindral_test)
  cmake_parse_arguments(T "" "NAME;TIMEOUT;SHARDS" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} tindral_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # Every test program compiles with the same options, so one precompiled header serves them all.
  tindral_speed_up(${T_NAME} UNITY)
  target_precompile_headers(${T_NAME} REUSE_FROM tindral_test_pch)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 900)
  endif()
  if(NOT T_SHARDS)
    set(T_SHARDS 1)
  endif()
  math(EXPR last "${T_SHARDS} - 1")
  foreach(shard RANGE ${last})
    set(name ${T_NAME})
    set(env ${T_ENV})
    if(T_SHARDS GREATER 1)
      math(EXPR part "${shard} + 1")
      set(name ${T_NAME}.${part})
      list(APPEND env GTEST_TOTAL_SHARDS=${T_SHARDS} GTEST_SHARD_INDEX=${shard})
    endif()
    # In a new order every run, so that a case leaning on what another left behind shows; a failing run prints
    # the seed that repeats its order.
    tindral_add_test(NAME ${name} COMMAND $<TARGET_FILE:${T_NAME}> --gtest_brief=1 --gtest_shuffle
                     WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT})
    if(T_LABELS)
      set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
    endif()
    if(env)
      set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
    endif()
  endforeach()
endfunction()

# tindral_bench(NAME n SOURCES ... LIBS ...): a Google Benchmark program in <tree>/bin.
function(tindral_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# A benchmark that boots the game through the engine harness over a GameKit game: the harness's sources, the
# libraries they need and the built-in settings the harness boots with.
function(tindral_harness_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES" ${ARGN})
  set(support ${PROJECT_SOURCE_DIR}/tests/support)
  tindral_bench(NAME ${B_NAME}
    SOURCES ${B_SOURCES} ${support}/engine/EngineHarness.cpp ${support}/kit/GameKit.cpp
            ${support}/media/OggFixture.cpp
    LIBS tindral_app tindral_mbs_writer tindral_content_files SDL2::SDL2)
  target_include_directories(${B_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  tindral_embed_resources(TARGET ${B_NAME} BASE ${PROJECT_SOURCE_DIR}/resources
    FILES config/game-config.json config/preloadPaths.txt)
endfunction()

include(Embed)

# tindral_class_headers(target list header [ROW macro NAMESPACE ns]): a layer's registerAll() includes the header of
# every class its X-list names, through build/<preset>/include/generated/<header>, written at configure time with an
# #include of each class the list names on a row of its own, X(Cls), whose header follows from its C++ name:
# tindral::models::Actor is in tindral/models/Actor.h. A family's list whose rows are macro(X, Cls, ...) names ROW
# and the classes' NAMESPACE: the easing rows E(X, BackIn, backIn) give tindral/utils/motion/BackIn.h. The rest (a
# class whose header is named otherwise) are included by hand beside it; a class that neither includes does not
# compile where it is registered.
function(tindral_class_headers target list header)
  cmake_parse_arguments(H "" "ROW;NAMESPACE" "" ${ARGN})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list})
  file(READ ${list} content)
  if(H_ROW)
    set(row_form "\n[ \t]*${H_ROW}\\(X, ([A-Za-z_][A-Za-z_0-9:]*)[,)]")
    set(prefix "${H_NAMESPACE}::")
  else()
    set(row_form "\n[ \t]*X\\(([A-Za-z_][A-Za-z_0-9:]*)\\)")
    set(prefix "")
  endif()
  string(REGEX MATCHALL "${row_form}" rows "${content}")
  file(RELATIVE_PATH from ${PROJECT_SOURCE_DIR} ${list})
  set(text "// The headers of the classes of ${from}, written from its rows when the build is configured.\n")
  string(APPEND text "#pragma once\n\n")
  foreach(row IN LISTS rows)
    string(REGEX REPLACE "${row_form}" "\\1" cls "${row}")
    string(REPLACE "::" "/" path "${prefix}${cls}.h")
    if(EXISTS ${PROJECT_SOURCE_DIR}/src/${path})
      string(APPEND text "#include \"${path}\"\n")
    endif()
  endforeach()
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/include/generated/${header} CONTENT "${text}")
  target_include_directories(${target} PUBLIC ${CMAKE_BINARY_DIR}/include)
endfunction()
