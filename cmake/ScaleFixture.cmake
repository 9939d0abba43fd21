# A stand-in scale on a serial port of the test prefix: the simulator in
# standins/scale-simulator holds a pseudo-terminal that the prefix maps to
# COM${QS_SCALE_COM}, with that port's line settings in the Ports key. Test
# programs that read a serial scale call qs_require_scale_simulator(<test>);
# they find the port and the simulator's control socket in
# <build>/scale-sim/sim.ini.
include_guard(GLOBAL)

set(QS_SCALE_COM 21 CACHE STRING "COM port number of the stand-in scale")
set(QS_SCALE_SIM_DIR ${CMAKE_BINARY_DIR}/scale-sim)
set(QS_SCALE_FIXTURE ${CMAKE_SOURCE_DIR}/standins/scale-simulator/scale-fixture.sh)

add_test(NAME scale_sim_start
  COMMAND ${QS_SCALE_FIXTURE} start ${WINE_ENV_DIR} ${QS_SCALE_SIM_DIR} ${QS_SCALE_COM})
set_tests_properties(scale_sim_start PROPERTIES
  FIXTURES_SETUP scale_sim FIXTURES_REQUIRED wine RESOURCE_LOCK wine_prefix)
add_test(NAME scale_sim_stop
  COMMAND ${QS_SCALE_FIXTURE} stop ${WINE_ENV_DIR} ${QS_SCALE_SIM_DIR} ${QS_SCALE_COM})
set_tests_properties(scale_sim_stop PROPERTIES
  FIXTURES_CLEANUP scale_sim FIXTURES_REQUIRED wine RESOURCE_LOCK wine_prefix)

function(qs_require_scale_simulator test)
  set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED "wine;scale_sim")
endfunction()
