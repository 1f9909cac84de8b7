# Faster builds: the mold linker when present, and precompiled headers shared between targets.

# mold links the sanitized test programs in a fraction of the time GNU ld takes (Debian package mold).
option(PANEL_MOLD "Link with mold when it is installed" ON)
find_program(PANEL_MOLD_PROGRAM mold)
if(PANEL_MOLD AND PANEL_MOLD_PROGRAM AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU"
   AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12.1)
  add_link_options(-fuse-ld=mold)
elseif(PANEL_MOLD AND PANEL_MOLD_PROGRAM AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_link_options(-fuse-ld=mold)
endif()

option(PANEL_PCH "Precompile the standard library, Qt and GoogleTest headers" ON)

# A precompiled header is shared by every target of one kind (REUSE_FROM), and GCC refuses one made with
# other code model flags. Qt gives its users -fPIC: every file is compiled so, programs too.
if(PANEL_PCH)
  add_compile_options(-fPIC)
endif()

# Headers of each kind, from the most used. core: the Qt-free libraries; qt: libraries with windows;
# tests: GoogleTest programs; qt_tests: those that drive windows.
set(PANEL_PCH_STD <algorithm> <array> <cstdint> <cstring> <filesystem> <functional> <map> <memory> <optional>
    <ostream> <set> <span> <string> <string_view> <utility> <variant> <vector>)
set(PANEL_PCH_HEADERS_core ${PANEL_PCH_STD})
set(PANEL_PCH_HEADERS_qt ${PANEL_PCH_STD} <QtCore/QObject> <QtCore/QString> <QtCore/QTimer> <QtGui/QImage>
    <QtGui/QPainter> <QtGui/QPixmap> <QtWidgets/QComboBox> <QtWidgets/QDialog> <QtWidgets/QLabel>
    <QtWidgets/QLayout> <QtWidgets/QPushButton> <QtWidgets/QWidget>)
set(PANEL_PCH_HEADERS_tests ${PANEL_PCH_STD} <gmock/gmock.h> <gtest/gtest.h>)
set(PANEL_PCH_HEADERS_qt_tests ${PANEL_PCH_HEADERS_qt} <QtWidgets/QApplication> <gmock/gmock.h> <gtest/gtest.h>)

# panel_precompile(TARGET KIND): the first target of a kind compiles its headers, the others reuse them.
function(panel_precompile target kind)
  if(NOT PANEL_PCH)
    return()
  endif()
  get_property(owner GLOBAL PROPERTY PANEL_PCH_OWNER_${kind})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${PANEL_PCH_HEADERS_${kind}})
    set_property(GLOBAL PROPERTY PANEL_PCH_OWNER_${kind} ${target})
  endif()
endfunction()
