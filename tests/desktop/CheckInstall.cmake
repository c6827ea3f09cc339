# Installs the build BUILD_DIR into a fresh prefix under WORK_DIR and checks the layout.
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/usr
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
set(expected
  bin/kestrelpad
  share/applications/${APP_ID}.desktop
  share/metainfo/${APP_ID}.metainfo.xml
  share/icons/hicolor/scalable/apps/${APP_ID}.svg
  share/doc/kestrelpad/copyright
  share/doc/kestrelpad/changelog.gz
  share/man/man1/kestrelpad.1.gz)
foreach(size IN LISTS ICON_SIZES)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
set(modules kestrelpad-camera.so kestrelpad-print.so)
foreach(module IN LISTS modules)
  list(APPEND expected ${MODULE_INSTALL_DIR}/${module})
endforeach()
foreach(file IN LISTS expected)
  if(NOT EXISTS ${WORK_DIR}/usr/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
# The program looks for its modules at this path relative to its own folder.
foreach(module IN LISTS modules)
  if(NOT EXISTS ${WORK_DIR}/usr/bin/${MODULE_FROM_PROGRAM}/${module})
    message(FATAL_ERROR "the program would not find its module ${module} in ${MODULE_FROM_PROGRAM}")
  endif()
endforeach()
execute_process(COMMAND ${WORK_DIR}/usr/bin/kestrelpad --version RESULT_VARIABLE result
  OUTPUT_VARIABLE version)
if(NOT result EQUAL 0 OR NOT version MATCHES "^kestrelpad [0-9]")
  message(FATAL_ERROR "the installed program does not run: ${result} ${version}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
