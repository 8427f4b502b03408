# Compile time. The Qt and GoogleTest headers cost most of every source file
# that includes them, so they are read from a precompiled header. One is
# large (about 190 MB) and costs as much to build as several sources, so
# few are built and many targets share them: one for the game's libraries,
# one for the tests that use Qt, one for the engine's tests (no Qt).
#
# GCC uses a precompiled header only where every macro defined when it was
# built is defined alike (it warns with -Winvalid-pch and reads the headers
# otherwise). So each shared header is built by a target of its own that
# has just the usage requirements all of its users have too; a user may
# define more (the X11 and D-Bus switches of the platform, the tests' paths).
option(ZELVIK_PRECOMPILE_HEADERS "Precompile the Qt and GoogleTest headers" ON)

set(ZELVIK_PCH_QT <QString> <QFile> <QDir> <QColor> <QImage> <QPixmap> <QPainter> <QGuiApplication>
                  <QApplication> <QWidget> <QDialog> <QLabel> <QPushButton> <QTimer>)
set(ZELVIK_PCH_TEST <gtest/gtest.h> <gmock/gmock.h>)

# zelvik_shared_precompiled_header(NAME LIBRARIES <libs...> HEADERS <headers...>
#                                  USERS <targets...>): users that do not
# exist (no tests or benchmarks in this build) are passed over.
function(zelvik_shared_precompiled_header name)
  cmake_parse_arguments(PCH "" "" "LIBRARIES;HEADERS;USERS" ${ARGN})
  add_library(${name} OBJECT ${CMAKE_CURRENT_SOURCE_DIR}/cmake/precompiled.cpp)
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_link_libraries(${name} PRIVATE ${PCH_LIBRARIES})
  target_precompile_headers(${name} PRIVATE ${PCH_HEADERS})
  foreach(user ${PCH_USERS})
    if(TARGET ${user})
      target_precompile_headers(${user} REUSE_FROM ${name})
    endif()
  endforeach()
endfunction()

if(ZELVIK_PRECOMPILE_HEADERS)
  zelvik_shared_precompiled_header(pch_qt LIBRARIES Qt6::Widgets HEADERS ${ZELVIK_PCH_QT}
                                   USERS platform render scores shell)
  if(TARGET platform_tests)
    zelvik_shared_precompiled_header(pch_qt_tests LIBRARIES Qt6::Widgets GTest::gtest GTest::gmock
                                     HEADERS ${ZELVIK_PCH_QT} ${ZELVIK_PCH_TEST}
                                     USERS platform_tests render_tests scores_tests shell_tests e2e_tests)
    zelvik_shared_precompiled_header(pch_tests LIBRARIES GTest::gtest GTest::gmock HEADERS ${ZELVIK_PCH_TEST}
                                     USERS engine_tests)
  endif()
endif()
