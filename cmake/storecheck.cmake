# The include rule of a store library: its sources include no header of a window library
# (the record form, the widgets, lookups, grids, reports, the message boxes) nor of Qt
# Widgets. Checked when the suite is configured and again whenever a store's source changes
# (cmake -DNAME=<library> -DSOURCES=<a;b> -P storecheck.cmake, run by the build).
set(ORVANE_STORE_INCLUDES_REFUSED
  "#include [<\"]((shared/(recordform|widgets|lookups|settingsform|detailgrid|reports|testing)|platform/(ui|grid|report))/|Qt(Widgets|PrintSupport)|QWidget|QDialog|QMainWindow|QLineEdit|QComboBox|QLabel)")

function(orvane_check_store_sources name)
  foreach(path ${ARGN})
    file(STRINGS ${path} refused REGEX "${ORVANE_STORE_INCLUDES_REFUSED}")
    if(refused)
      list(GET refused 0 first)
      message(FATAL_ERROR "store library ${name}: ${path} has '${first}': a store includes no window header")
    endif()
  endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  orvane_check_store_sources(${NAME} ${SOURCES})
endif()
