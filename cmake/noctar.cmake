# Shared build functions.
include(GoogleTest)

# Qt headers go through one precompiled header that every Qt target reuses.
add_library(noctar_qt_pch STATIC ${CMAKE_CURRENT_LIST_DIR}/pch_stub.cpp)
target_link_libraries(noctar_qt_pch PUBLIC Qt6::Widgets Qt6::Gui Qt6::Core)
target_precompile_headers(noctar_qt_pch PRIVATE
  <QtCore/QtCore> <QtGui/QtGui> <QtWidgets/QtWidgets>
  <string> <vector> <memory> <functional> <cmath> <cstdint> <algorithm>)
set_target_properties(noctar_qt_pch PROPERTIES AUTOMOC OFF)

function(noctar_use_qt_pch target)
  target_precompile_headers(${target} REUSE_FROM noctar_qt_pch)
endfunction()

# gtest main that creates a QApplication (offscreen in the test runs).
add_library(noctar_qt_test_main STATIC ${CMAKE_CURRENT_LIST_DIR}/qt_test_main.cpp)
target_link_libraries(noctar_qt_test_main PUBLIC GTest::gtest Qt6::Widgets)
set_target_properties(noctar_qt_test_main PROPERTIES AUTOMOC OFF)

# noctar_add_test(NAME name SOURCES ... LIBS ... [QT])
# One CTest entry per test program; QT gives it a QApplication and the offscreen platform.
function(noctar_add_test)
  cmake_parse_arguments(T "QT" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(T_QT)
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} noctar_qt_test_main GTest::gtest)
    noctar_use_qt_pch(${T_NAME})
  else()
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gtest)
  endif()
  add_test(NAME ${T_NAME} COMMAND ${T_NAME} --gtest_brief=1)
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;NOCTAR_SOURCE_DIR=${CMAKE_SOURCE_DIR};NOCTAR_DATA_DIR=${CMAKE_BINARY_DIR}/noctar"
    TIMEOUT 300)
endfunction()

# noctar_use_erfa(target)
# ERFA serves the sky atlas's tests as an independent oracle of the real sky; the programs
# themselves do not use it. Links the test program to it where it is installed and tells its
# sources so (NOCTAR_HAVE_ERFA); without it the tests that need it are left out.
function(noctar_use_erfa target)
  find_library(ERFA_LIBRARY erfa)
  find_path(ERFA_INCLUDE_DIR erfa.h)
  if(TARGET ${target} AND ERFA_LIBRARY AND ERFA_INCLUDE_DIR)
    target_include_directories(${target} PRIVATE ${ERFA_INCLUDE_DIR})
    target_link_libraries(${target} PRIVATE ${ERFA_LIBRARY})
    target_compile_definitions(${target} PRIVATE NOCTAR_HAVE_ERFA=1)
  endif()
endfunction()

# add_simulation(NAME ribosyn SOURCES a.cpp b.cpp [MAIN main.cpp] [TESTS x_test.cpp]
#                [RESOURCES r.qrc] [LIBS extra])
# Builds <name>_lib from SOURCES (form, handlers, model), the program bin/<name>
# from MAIN, and <name>_test from TESTS.
function(add_simulation)
  cmake_parse_arguments(S "" "NAME;MAIN" "SOURCES;TESTS;RESOURCES;LIBS" ${ARGN})
  if(NOT S_MAIN)
    set(S_MAIN main.cpp)
  endif()
  add_library(${S_NAME}_lib STATIC ${S_SOURCES} ${S_RESOURCES})
  target_include_directories(${S_NAME}_lib PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${S_NAME}_lib PUBLIC frame forms ${S_LIBS})
  noctar_use_qt_pch(${S_NAME}_lib)
  add_executable(${S_NAME} ${S_MAIN} ${S_RESOURCES})
  target_link_libraries(${S_NAME} PRIVATE ${S_NAME}_lib)
  noctar_use_qt_pch(${S_NAME})
  if(S_TESTS)
    noctar_add_test(NAME ${S_NAME}_test QT SOURCES ${S_TESTS} ${S_RESOURCES}
                    LIBS ${S_NAME}_lib forms_testing)
  endif()
endfunction()
