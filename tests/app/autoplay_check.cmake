# Plays a whole headless game with the autoplay bot on a fresh save and checks its summary line.
# -DEXE=... -DSAVE_DIR=... -DMINUTES=N [-DSEED=N, 1 by default], and for every summary field a
# floor the run must reach: -DMIN_<field>=<value>, and ceilings with -DMAX_<field>=<value> (fields:
# tutorial_done beds_map1 beds_map2 tables_map1 tables_map2 money gifts_left purchases drops unsticks
# stuck till_blocked earned_map2 missions_left missions_done_minute, and the shares and means of the
# run and of its last 30 minutes: empty_share waiting served_per_min panel_share idle_share, each
# also with _last30).
file(REMOVE_RECURSE "${SAVE_DIR}")
file(MAKE_DIRECTORY "${SAVE_DIR}")
if(NOT DEFINED SEED)
  set(SEED 1)
endif()
execute_process(COMMAND "${EXE}" --headless --autoplay --minutes ${MINUTES} --save-dir "${SAVE_DIR}" --seed ${SEED}
                        --log-level warning
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run exited with ${rc}: ${err}")
endif()
string(REGEX MATCHALL "autoplay [0-9][0-9]+:00 money" minutes "${out}")
list(LENGTH minutes lines)
if(NOT lines EQUAL MINUTES)
  message(FATAL_ERROR "expected ${MINUTES} progress lines, got ${lines}")
endif()
string(REGEX MATCH "autoplay summary: [^\n]*" summary "${out}")
if(NOT summary)
  message(FATAL_ERROR "no summary line")
endif()
set(failed "")
set(fields tutorial_done beds_map1 beds_map2 tables_map1 tables_map2 money gifts_left purchases drops unsticks
    stuck till_blocked earned_map2 missions_left missions_done_minute)
foreach(share empty_share waiting served_per_min panel_share idle_share)
  list(APPEND fields ${share} ${share}_last30)
endforeach()
foreach(field ${fields})
  # "| field value |": the name whole, so empty_share does not read empty_share_last30.
  string(REGEX MATCH "\\| ${field} (-?[0-9]+(\\.[0-9]+)?)" found "${summary}")
  set(value "${CMAKE_MATCH_1}")
  if(DEFINED MIN_${field})
    if(NOT found OR value LESS MIN_${field})
      string(APPEND failed " ${field}=${value} (needs at least ${MIN_${field}})")
    endif()
  endif()
  if(DEFINED MAX_${field})
    if(NOT found OR value GREATER MAX_${field})
      string(APPEND failed " ${field}=${value} (allows at most ${MAX_${field}})")
    endif()
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "the bot fell short:${failed}")
endif()
