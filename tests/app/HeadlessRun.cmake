# Runs `ember-vigil --headless` once. With the game's data beside the program it must run its frames, exit 0
# and write the screenshot; without it, it must end on the fatal path: exit -1 and the data error on stderr.
# The audio driver is left to the program, as for a player: without a window it opens no sound card, so nothing
# on stderr speaks of one.
get_filename_component(dir "${PROGRAM}" DIRECTORY)
file(REMOVE "${OUT}")
unset(ENV{SDL_AUDIODRIVER})
execute_process(COMMAND "${PROGRAM}" --headless --frames 120 --screenshot "${OUT}"
  WORKING_DIRECTORY "${dir}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
if(EXISTS "${dir}/manifest/default.json")
  if(NOT rc EQUAL 0 OR NOT EXISTS "${OUT}")
    message(FATAL_ERROR "headless run failed (${rc}): ${err}")
  endif()
  if(err MATCHES "ALSA|PulseAudio|audio device")
    message(FATAL_ERROR "a headless run reached for a sound card: ${err}")
  endif()
  message(STATUS "headless run over the game's data: 120 frames, ${OUT}")
else()
  if(NOT rc EQUAL 255 OR NOT err MATCHES "Error: Data - Could not load game. Check your logs for a possible cause.")
    message(FATAL_ERROR "expected the fatal path without game data, got ${rc}: ${err}")
  endif()
  message(STATUS "no game data beside the program: the run ends on the fatal path as it should")
endif()
