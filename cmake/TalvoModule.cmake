# talvo_module(NAME DIR <dir> [QT] [DEPS ...])
# One static library per folder; every .cpp of the folder (not below) is part of it,
# so adding a source file needs no edit here.
# Warnings are errors for the project's own builds (CI); a user's build keeps them as warnings,
# so that a newer compiler's new warning never stops it (TALVO_WERROR=OFF).
option(TALVO_WERROR "Treat warnings as errors" ON)
set(TALVO_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(TALVO_WERROR)
  list(APPEND TALVO_WARNINGS -Werror)
endif()
# GCC 12 reports false -Wrestrict hits in std::string code at -O3 (clang has no such option)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND TALVO_WARNINGS -Wno-restrict)
endif()

function(talvo_module name)
  cmake_parse_arguments(M "QT" "DIR" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${M_DIR}/*.cpp)
  file(GLOB hdrs CONFIGURE_DEPENDS ${M_DIR}/*.h)
  file(GLOB qrcs CONFIGURE_DEPENDS ${M_DIR}/*.qrc)
  add_library(${name} STATIC ${srcs} ${hdrs} ${qrcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${TALVO_WARNINGS})
  target_link_libraries(${name} PUBLIC ${M_DEPS})
  if(M_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
  endif()
  if(NOT srcs)
    # a folder that has only headers so far still links
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
endfunction()

# talvo_test(NAME DIR <dir> [QT] DEPS ...): one GoogleTest executable per subsystem.
function(talvo_test name)
  cmake_parse_arguments(T "QT" "DIR" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${T_DIR}/*.cpp)
  add_executable(${name} ${srcs})
  target_compile_options(${name} PRIVATE ${TALVO_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  if(T_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE talvo_test_main_qt)
  else()
    target_link_libraries(${name} PRIVATE talvo_test_main)
  endif()
  target_link_libraries(${name} PRIVATE ${T_DEPS} talvo_test_support GTest::gtest GTest::gmock)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0:abort_on_error=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endfunction()
