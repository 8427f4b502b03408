# Compile time. The Qt and GoogleTest headers cost most of every source file
# that includes them, so each target that compiles many such files reads
# them once from a precompiled header. Each target gets its own: one shared
# header would have to be built with every target's exact flags.
option(ZELVIK_PRECOMPILE_HEADERS "Precompile the Qt and GoogleTest headers" ON)

set(ZELVIK_PCH_GUI <QString> <QFile> <QDir> <QColor> <QImage> <QPixmap> <QPainter> <QGuiApplication>)
set(ZELVIK_PCH_WIDGETS ${ZELVIK_PCH_GUI} <QApplication> <QWidget> <QDialog> <QLabel> <QPushButton> <QTimer>)

# zelvik_precompile(TARGET HEADERS...): only for a target that exists, so
# that a build without tests or benchmarks needs no list of its own.
function(zelvik_precompile target)
  if(ZELVIK_PRECOMPILE_HEADERS AND TARGET ${target})
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

foreach(library platform render scores shell)
  zelvik_precompile(${library} ${ZELVIK_PCH_WIDGETS})
endforeach()
foreach(test platform_tests render_tests scores_tests shell_tests)
  zelvik_precompile(${test} ${ZELVIK_PCH_WIDGETS} <gtest/gtest.h> <gmock/gmock.h>)
endforeach()
zelvik_precompile(e2e_tests ${ZELVIK_PCH_GUI} <gtest/gtest.h>)
zelvik_precompile(engine_tests <gtest/gtest.h> <gmock/gmock.h>)
