# Fails when the translation files are not what lupdate makes of the sources, or when one of
# their texts has no translation. Run with cmake -P, MODE "current" (lupdate would change
# nothing) or "complete" (every text translated), and SETTINGS, a file that sets LUPDATE, the
# SOURCES, INCLUDES and OPTIONS that the update_translations target gives it, the TS_FILES, and
# a WORK_DIR for the copies lupdate updates.
include("${SETTINGS}")
set(fix "Run `cmake --build --preset dev --target update_translations`, translate what it adds \
(linguist, or the .ts file in an editor) and commit the .ts files.")

if(MODE STREQUAL "current")
  file(REMOVE_RECURSE "${WORK_DIR}")
  file(MAKE_DIRECTORY "${WORK_DIR}")
  set(copies)
  foreach(ts IN LISTS TS_FILES)
    get_filename_component(name "${ts}" NAME)
    file(COPY_FILE "${ts}" "${WORK_DIR}/${name}")
    list(APPEND copies "${WORK_DIR}/${name}")
  endforeach()
  set(includeArgs)
  foreach(dir IN LISTS INCLUDES)
    list(APPEND includeArgs "-I${dir}")
  endforeach()
  list(JOIN SOURCES "\n" sourceList)
  file(WRITE "${WORK_DIR}/sources.lst" "${sourceList}\n")
  execute_process(
    COMMAND "${LUPDATE}" ${OPTIONS} ${includeArgs} "@${WORK_DIR}/sources.lst" -ts ${copies}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "lupdate failed:\n${output}")
  endif()
  # The differences go to the output as diff writes them, so they read as a patch.
  set(changed FALSE)
  foreach(ts IN LISTS TS_FILES)
    get_filename_component(name "${ts}" NAME)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${ts}" "${WORK_DIR}/${name}"
      RESULT_VARIABLE different)
    if(NOT different EQUAL 0)
      set(changed TRUE)
      execute_process(COMMAND diff -u --label "committed ${name}" --label "lupdate ${name}"
        "${ts}" "${WORK_DIR}/${name}")
    endif()
  endforeach()
  if(changed)
    message(FATAL_ERROR "lupdate would change the translation files as shown above. ${fix}")
  endif()
elseif(MODE STREQUAL "complete")
  set(missing "")
  foreach(ts IN LISTS TS_FILES)
    file(READ "${ts}" content)
    # One message a match: its source, then its translation when that is unfinished.
    string(REGEX MATCHALL "<source>[^<]*</source>[^<]*(<comment>[^<]*</comment>[^<]*)?<translation type=\"unfinished\""
      unfinished "${content}")
    foreach(message IN LISTS unfinished)
      string(REGEX REPLACE "^<source>([^<]*)</source>.*" "\\1" source "${message}")
      string(APPEND missing "  ${ts}: ${source}\n")
    endforeach()
  endforeach()
  if(missing)
    message(FATAL_ERROR "Texts without a translation:\n${missing}\n${fix}")
  endif()
else()
  message(FATAL_ERROR "Unknown MODE '${MODE}'")
endif()
