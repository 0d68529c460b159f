# The suite's manifests: each program and each window of the main program says once, in a
# manifest.txt in its own folder, where it stands — its menu page or area menu and place,
# the rights area and position that guard it (the same place), its captions, and whether a
# shop installs it. Everything that lists programs or windows follows from them:
#   <tree>/generated/orvane/manifest.inc   the menu, the rights catalogue and the window
#                                          registry (shared/core/session/manifest.h,
#                                          mainpanel/menuwindows.cpp)
#   <tree>/shipped-programs.txt            the programs of the medium (scripts/medium)
#
# A line of a manifest, blank-separated ("-" for a column that does not apply or keeps its
# default; a # starts a comment):
#   kind     program, window (a window of the main program, by its class) or password (a
#            window opened after the password prompt)
#   name     the program (its target and file name) or the window's class (frm進度流程表)
#   area     the rights area (製版作業 … 系統維護, shared/core/session/rights.h), or - for a
#            program no menu starts or a window no menu entry opens
#   place    the position in the area: the item on the area's page, the entry of its menu,
#            the character of its detail string
#   caption  the menu's caption (a page item's picture); default the program's name, or the
#            window's class without "frm"
#   rights   the caption of its box in the rights editor; default the menu's caption
#   ships    yes when the medium carries the program; - for a window
#
# A window the manifest names and no compiled source defines (ORVANE_MENU_WINDOW,
# mainpanel/menuwindows.h) does not link; a program it names that no orvane_program builds,
# or a program of the installed folders that no manifest names, stops the configuration.

set(ORVANE_MANIFEST_FOLDERS platform mainpanel jobdesk programs deploy)
set(ORVANE_MANIFEST_INC ${CMAKE_BINARY_DIR}/generated/orvane/manifest.inc)

function(orvane_read_manifests)
  set(files "")
  foreach(dir ${ORVANE_MANIFEST_FOLDERS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/manifest.txt)
    list(APPEND files ${found})
  endforeach()
  list(SORT files)
  set(entries "")
  set(programs "")
  set(shipped "")
  set(places "")
  set(names "")
  foreach(file ${files})
    file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${file})
    file(STRINGS ${file} lines ENCODING UTF-8)
    foreach(line ${lines})
      string(REGEX REPLACE "#.*" "" line "${line}")
      string(REGEX MATCHALL "[^ \t]+" f "${line}")
      list(LENGTH f count)
      if(count EQUAL 0)
        continue()
      endif()
      if(NOT count EQUAL 7)
        message(FATAL_ERROR "${shown}: \"${line}\" has ${count} columns; a manifest line has 7 "
                            "(kind name area place caption rights ships, cmake/manifest.cmake)")
      endif()
      list(GET f 0 kind)
      list(GET f 1 name)
      list(GET f 2 area)
      list(GET f 3 place)
      list(GET f 4 caption)
      list(GET f 5 rights)
      list(GET f 6 ships)
      if(name IN_LIST names)
        message(FATAL_ERROR "${shown}: ${name} is declared twice")
      endif()
      list(APPEND names ${name})
      if(kind STREQUAL "program")
        if(NOT ships MATCHES "^(yes|no)$")
          message(FATAL_ERROR "${shown}: ${name}: ships is yes or no, not ${ships}")
        endif()
        list(APPEND programs ${name})
        if(ships STREQUAL "yes")
          list(APPEND shipped ${name})
        endif()
        set(defaultCaption ${name})
        set(macro ORVANE_MANIFEST_PROGRAM)
      elseif(kind MATCHES "^(window|password)$")
        if(NOT ships STREQUAL "-")
          message(FATAL_ERROR "${shown}: ${name}: a window ships with the main program (ships -)")
        endif()
        if(NOT name MATCHES "^frm")
          message(FATAL_ERROR "${shown}: ${name}: a window's class begins with frm")
        endif()
        string(REGEX REPLACE "^frm" "" defaultCaption ${name})
        if(kind STREQUAL "window")
          set(macro ORVANE_MANIFEST_WINDOW)
        else()
          set(macro ORVANE_MANIFEST_PASSWORD_WINDOW)
        endif()
      else()
        message(FATAL_ERROR "${shown}: ${name}: kind is program, window or password, not ${kind}")
      endif()
      if(caption STREQUAL "-")
        set(caption ${defaultCaption})
      endif()
      if(rights STREQUAL "-")
        set(rights ${caption})
      endif()
      if(area STREQUAL "-")
        if(NOT place STREQUAL "-")
          message(FATAL_ERROR "${shown}: ${name} has a place but no area")
        endif()
        if(kind STREQUAL "program")
          continue()   # started by no menu: only the medium knows it
        endif()
        set(areaExpr "-1")
        set(place 0)
      else()
        if(NOT place MATCHES "^[1-9][0-9]*$")
          message(FATAL_ERROR "${shown}: ${name}: the place in ${area} is a number from 1, not ${place}")
        endif()
        if("${area}/${place}" IN_LIST places)
          message(FATAL_ERROR "${shown}: ${name}: place ${place} of ${area} is declared twice")
        endif()
        list(APPEND places "${area}/${place}")
        set(areaExpr "::orvane::Area::${area}")
      endif()
      string(APPEND entries "${macro}(${name}, ${areaExpr}, ${place}, u\"${caption}\", u\"${rights}\")\n")
    endforeach()
  endforeach()
  set(text "// Generated by cmake/manifest.cmake from the manifest.txt files; edit those.\n${entries}")
  file(WRITE ${ORVANE_MANIFEST_INC}.new "${text}")
  file(COPY_FILE ${ORVANE_MANIFEST_INC}.new ${ORVANE_MANIFEST_INC} ONLY_IF_DIFFERENT)
  file(REMOVE ${ORVANE_MANIFEST_INC}.new)
  list(SORT shipped)
  list(JOIN shipped "\n" shippedText)
  file(WRITE ${CMAKE_BINARY_DIR}/shipped-programs.txt "${shippedText}\n")
  set_property(GLOBAL PROPERTY ORVANE_MANIFEST_PROGRAMS ${programs})
  set_property(GLOBAL PROPERTY ORVANE_SHIPPED_PROGRAMS ${shipped})
endfunction()

orvane_read_manifests()

# After every folder: the sources that read the generated table see it, and each program a
# manifest names is built by some folder.
function(orvane_check_manifest_programs)
  target_include_directories(orvane_shared_core PRIVATE ${CMAKE_BINARY_DIR}/generated)
  target_include_directories(mainpanel_windows PRIVATE ${CMAKE_BINARY_DIR}/generated)
  get_property(programs GLOBAL PROPERTY ORVANE_MANIFEST_PROGRAMS)
  foreach(p ${programs})
    if(NOT TARGET ${p})
      message(FATAL_ERROR "the manifest names the program ${p}, which no folder builds "
                          "(orvane_program(${p} …) in its CMakeLists.txt)")
    endif()
  endforeach()
endfunction()
