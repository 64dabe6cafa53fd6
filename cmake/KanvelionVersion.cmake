# The project's version in the forms its users need, all from PROJECT_VERSION: the four
# numbers of the version resource, the text "1.00.0047" that the resource and the help
# dialog show, and the installer's ProductVersion 1.0.47 (Windows Installer compares only
# the first three fields, so the revision goes third there).
if(NOT PROJECT_VERSION MATCHES "^[0-9]+\\.[0-9]+\\.0\\.[0-9]+$"
   OR PROJECT_VERSION_MAJOR GREATER 255 OR PROJECT_VERSION_MINOR GREATER 99
   OR PROJECT_VERSION_TWEAK GREATER 9999)
  message(FATAL_ERROR "KANVELION_VERSION must be major.minor.0.revision with major up to 255, "
                      "minor up to 99 and revision up to 9999, not ${PROJECT_VERSION}")
endif()

set(minor_digits "0${PROJECT_VERSION_MINOR}")
string(LENGTH "${minor_digits}" length)
math(EXPR start "${length} - 2")
string(SUBSTRING "${minor_digits}" ${start} 2 minor_digits)
set(revision_digits "000${PROJECT_VERSION_TWEAK}")
string(LENGTH "${revision_digits}" length)
math(EXPR start "${length} - 4")
string(SUBSTRING "${revision_digits}" ${start} 4 revision_digits)

set(KANVELION_VERSION_TEXT "${PROJECT_VERSION_MAJOR}.${minor_digits}.${revision_digits}")
set(KANVELION_PRODUCT_VERSION
    "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_TWEAK}")

configure_file(${CMAKE_CURRENT_LIST_DIR}/KanvelionVersion.h.in
               ${PROJECT_BINARY_DIR}/version/KanvelionVersion.h @ONLY)
add_library(kanvelion_version INTERFACE)
target_include_directories(kanvelion_version INTERFACE ${PROJECT_BINARY_DIR}/version)
