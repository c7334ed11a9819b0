# quorrin_add_library(NAME SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
#   One library per subsystem folder; sources include headers as "folder/file.h" from the tree's root.
function(quorrin_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
endfunction()

# quorrin_add_test(NAME SOURCES ... LIBS ... [LABELS unit|gui|net|e2e ...] [GUI] [TIMEOUT seconds])
#   One GoogleTest executable registered with CTest. GUI tests get a main that creates the
#   QApplication on the offscreen platform.
function(quorrin_add_test name)
  cmake_parse_arguments(ARG "GUI" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE quorrin_gui_test_main ${ARG_LIBS})
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main ${ARG_LIBS})
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QUORRIN_SOURCE_DIR=${PROJECT_SOURCE_DIR};QUORRIN_BINARY_DIR=${PROJECT_BINARY_DIR};XDG_CONFIG_HOME=${PROJECT_BINARY_DIR}/test-config")
endfunction()

# quorrin_add_benchmark(NAME SOURCES ... LIBS ... [GUI]): a Google Benchmark executable, built but
#   never run by ctest. GUI benchmarks get a main that creates the QApplication offscreen.
function(quorrin_add_benchmark name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE benchmark::benchmark ${ARG_LIBS})
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE quorrin_gui_bench_main)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
endfunction()

# quorrin_add_fuzzer(NAME SOURCES ... LIBS ... CORPUS folder): a libFuzzer target (clang,
#   -fsanitize=fuzzer) and its CTest test, labelled fuzz: QUORRIN_FUZZ_SECONDS of fuzzing on a
#   fresh copy of its seeds in fuzz/corpus/<folder>, made by a setup fixture, so that what a run
#   adds stays in the build folder. Faults and the inputs that cause them end the test with the
#   fuzzer's report; the inputs are kept in fuzz-runs/NAME/ of the build folder.
set(QUORRIN_FUZZ_SECONDS 60 CACHE STRING "Seconds each fuzz target runs as a CTest test")
function(quorrin_add_fuzzer name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz)

  set(run ${PROJECT_BINARY_DIR}/fuzz-runs/${name})
  add_test(NAME ${name}_seeds
    COMMAND ${CMAKE_COMMAND} -DFROM=${PROJECT_SOURCE_DIR}/fuzz/corpus/${ARG_CORPUS} -DTO=${run}/corpus
            -P ${PROJECT_SOURCE_DIR}/cmake/FreshCorpus.cmake)
  set_tests_properties(${name}_seeds PROPERTIES FIXTURES_SETUP ${name}_seeds LABELS fuzz)
  add_test(NAME ${name}
    COMMAND ${name} -max_total_time=${QUORRIN_FUZZ_SECONDS} -print_final_stats=1 -artifact_prefix=${run}/
            ${run}/corpus)
  math(EXPR limit "${QUORRIN_FUZZ_SECONDS} + 120")
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED ${name}_seeds LABELS fuzz TIMEOUT ${limit})
endfunction()

# quorrin_runs_catalogue_service(TARGET): the target starts quorrin-catalogue itself
#   (QUORRIN_CATALOGUE_EXE), over the sample catalogue built beside it (QUORRIN_SAMPLE_CATALOGUE)
#   or one of its own; both are built first.
function(quorrin_runs_catalogue_service target)
  target_compile_definitions(${target} PRIVATE
    QUORRIN_CATALOGUE_EXE="$<TARGET_FILE:quorrin-catalogue>"
    QUORRIN_SAMPLE_CATALOGUE="$<TARGET_FILE_DIR:quorrin-catalogue>/sample-catalogue.sqlite")
  add_dependencies(${target} quorrin-catalogue quorrin-sample-catalogue)
endfunction()
