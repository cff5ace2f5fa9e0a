# Shared build settings and helpers of the project.

set(VQ_WARNINGS -Wall -Wextra)

if(VQ_SANITIZE STREQUAL "address")
  set(VQ_SAN_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
elseif(VQ_SANITIZE STREQUAL "thread")
  set(VQ_SAN_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
elseif(VQ_SANITIZE STREQUAL "")
  set(VQ_SAN_FLAGS "")
else()
  message(FATAL_ERROR "VQ_SANITIZE must be '', 'address' or 'thread'")
endif()
if(VQ_FUZZ)
  list(APPEND VQ_SAN_FLAGS -fsanitize=fuzzer-no-link)
endif()
add_compile_options(${VQ_SAN_FLAGS})
add_link_options(${VQ_SAN_FLAGS})

# The shared library that the JVM loads sits here, with every subsystem library beside it.
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_BUILD_RPATH ${CMAKE_BINARY_DIR}/lib)

# vq_add_library(<name> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# One shared library per subsystem: every test and the library the JVM loads
# then share one copy of each singleton.
function(vq_add_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} SHARED ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${VQ_WARNINGS})
  target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
endfunction()

# vq_add_test(<name> SOURCES ... [LIBS ...] [LABELS ...] [JVM] [TIMEOUT s])
# One CTest test per executable, failed when it runs longer than TIMEOUT
# seconds (120 unless given: a hang fails in minutes, sanitizers included). JVM tests get the host's Java classes and the
# sanitizer options the embedded JVM needs. Label "tsan" marks tests that also
# run in the ThreadSanitizer build (target vq_tsan_tests builds just those).
function(vq_add_test name)
  cmake_parse_arguments(A "JVM" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${VQ_WARNINGS})
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gmock GTest::gtest_main)
  if(A_JVM)
    target_link_libraries(${name} PRIVATE vq_testjvm)
    list(APPEND A_LABELS jvm)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 120)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${A_TIMEOUT} LABELS "${A_LABELS}")
  if("tsan" IN_LIST A_LABELS)
    set_property(GLOBAL APPEND PROPERTY VQ_TSAN_TESTS ${name})
  endif()
  # A runner started by a test keeps its game server's players in the build tree.
  set(env "VELQORA_TEST_TMP=${CMAKE_BINARY_DIR}/testtmp"
    "VELQORA_SERVER_DATA_FOLDER=${CMAKE_BINARY_DIR}/testtmp/server-${name}")
  if(A_JVM)
    # The JVM uses SIGSEGV and friends for itself and keeps memory to the end.
    list(APPEND env
      "ASAN_OPTIONS=handle_segv=0:handle_sigbus=0:handle_sigfpe=0:allow_user_segv_handler=1:detect_leaks=0:use_sigaltstack=0"
      "TSAN_OPTIONS=handle_segv=0:handle_sigbus=0:handle_sigfpe=0:report_signal_unsafe=0:suppressions=${PROJECT_SOURCE_DIR}/tests/support/tsan-jvm.supp")
  else()
    list(APPEND env "ASAN_OPTIONS=detect_leaks=1" "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
endfunction()

# vq_add_fuzzer(<name> SOURCES ... LIBS ...): a libFuzzer target, built only with
# VQ_FUZZ (target vq_fuzzers builds them all).
function(vq_add_fuzzer name)
  if(NOT VQ_FUZZ)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_property(GLOBAL APPEND PROPERTY VQ_FUZZERS ${name})
endfunction()

# vq_add_benchmark(<name> SOURCES ... LIBS ...)
function(vq_add_benchmark name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/bench/support)  # header-only helpers
  target_compile_options(${name} PRIVATE ${VQ_WARNINGS})
  target_link_libraries(${name} PRIVATE ${A_LIBS} benchmark::benchmark)
endfunction()

# The targets that build only what one kind of run needs: the tests labelled
# "tsan", and the fuzz targets. Called once every test folder is added.
function(vq_add_run_targets)
  foreach(kind tsan_tests fuzzers)
    string(TOUPPER ${kind} property)
    get_property(targets GLOBAL PROPERTY VQ_${property})
    add_custom_target(vq_${kind})
    if(targets)
      add_dependencies(vq_${kind} ${targets})
    endif()
  endforeach()
endfunction()

# vq_add_runner_test(<test> <plugin> SOURCES ... PLUGIN_SOURCES ...
#                    [PLUGIN_LIBS ...] TIMEOUT s):
# a test that runs the host runner (VQ_RUNNER) with test screens it loads as
# a plugin (VQ_PLUGIN), linked with PLUGIN_LIBS (the display framework unless
# told otherwise).
function(vq_add_runner_test name plugin)
  cmake_parse_arguments(A "" "TIMEOUT" "SOURCES;PLUGIN_SOURCES;PLUGIN_LIBS" ${ARGN})
  if(NOT A_PLUGIN_LIBS)
    set(A_PLUGIN_LIBS velqora_display)
  endif()
  add_library(${plugin} MODULE ${A_PLUGIN_SOURCES})
  target_link_libraries(${plugin} PRIVATE ${A_PLUGIN_LIBS})
  target_include_directories(${plugin} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  target_compile_options(${plugin} PRIVATE ${VQ_WARNINGS})
  vq_add_test(${name} SOURCES ${A_SOURCES} LIBS velqora_platform vq_testsupport JVM TIMEOUT ${A_TIMEOUT})
  target_compile_definitions(${name} PRIVATE
    VQ_RUNNER="$<TARGET_FILE:velqora_runner>" VQ_PLUGIN="$<TARGET_FILE:${plugin}>")
  add_dependencies(${name} velqora_runner ${plugin} vq_package)
endfunction()
