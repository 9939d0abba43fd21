# A stand-in scale on a serial port of a test program's own prefix: the
# simulator in standins/scale-simulator holds a pseudo-terminal that the
# prefix maps to COM${QS_SCALE_COM}, with that port's line settings in the
# Ports key. tools/wine-test.sh starts one for each program that asks with
# qs_require_scale_simulator(<test>) and names its folder (holding sim.ini:
# the port and the simulator's control socket) in QS_SCALE_SIM_DIR.
include_guard(GLOBAL)

set(QS_SCALE_COM 21 CACHE STRING "COM port number of the stand-in scale")

function(qs_require_scale_simulator test)
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "QS_SCALE_COM=${QS_SCALE_COM}")
endfunction()
