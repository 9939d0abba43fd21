# GoogleTest from the distribution's sources, built with the cross compiler.
set(GTEST_SRC /usr/src/googletest CACHE PATH "GoogleTest sources")
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${GTEST_SRC} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

set(WINE_TEST ${CMAKE_SOURCE_DIR}/tools/wine-test.sh)
set(WINE_ENV_DIR ${CMAKE_BINARY_DIR}/wine-env)

# One booted template prefix; each test program runs in a prefix, wineserver
# and virtual display of its own made from it (tools/wine-test.sh), so the
# programs run side by side and nothing a killed or failed one wrote carries over.
add_test(NAME wine_template COMMAND ${CMAKE_SOURCE_DIR}/tools/wine-env.sh template ${WINE_ENV_DIR})
set_tests_properties(wine_template PROPERTIES FIXTURES_SETUP wine)

# ODBC drivers and data sources for the test programs that ask for them: the
# fixture writes odbcinst.ini and odbc.ini into the build tree from the drivers
# the host has registered, and the Wine process reads them through ODBCSYSINI
# and ODBCINI (Wine's odbc32 hands every call to the host's unixODBC).
set(QS_ODBC_DIR ${CMAKE_BINARY_DIR}/odbc)
set(QS_ODBC_DRIVERS SQLite3)
add_test(NAME odbc_ini COMMAND ${CMAKE_SOURCE_DIR}/tools/odbc-env.sh drivers ${QS_ODBC_DIR} ${QS_ODBC_DRIVERS})
set_tests_properties(odbc_ini PROPERTIES FIXTURES_SETUP odbc)

# qs_add_odbc_data_source(<name> <driver> [<key>=<value>...]): one more data
# source in the fixture's odbc.ini, e.g. Database=... or Server=127.0.0.1.
function(qs_add_odbc_data_source name driver)
  add_test(NAME odbc_dsn_${name} COMMAND ${CMAKE_SOURCE_DIR}/tools/odbc-env.sh dsn ${QS_ODBC_DIR} ${name} ${driver} ${ARGN})
  set_tests_properties(odbc_dsn_${name} PROPERTIES FIXTURES_SETUP odbc DEPENDS odbc_ini)
endfunction()

# qs_add_wine_test(<name> SOURCES <files...> [LIBS <targets...>] [DEPENDS <targets...>] [ODBC])
# Builds one GoogleTest program and runs it under Wine as one test. DEPENDS
# names programs or DLLs (stand-ins, zonekit) the test needs beside it in bin/.
# ODBC gives it the fixture's drivers and data sources; QS_ODBC_DIR names that
# folder (a host path, as the host's drivers take it).
function(qs_add_wine_test name)
  cmake_parse_arguments(T "ODBC" "" "SOURCES;LIBS;DEPENDS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} qs_test_main gtest)
  target_link_options(${name} PRIVATE -mconsole)
  if(T_DEPENDS)
    add_dependencies(${name} ${T_DEPENDS})
  endif()
  add_test(NAME ${name} COMMAND ${WINE_TEST} ${WINE_ENV_DIR} $<TARGET_FILE:${name}>)
  set(fixtures wine)
  set(environment "QS_SOURCE_DIR=${CMAKE_SOURCE_DIR}" "QS_BIN_DIR=${CMAKE_BINARY_DIR}/bin")
  if(T_ODBC)
    list(APPEND fixtures odbc)
    list(APPEND environment "ODBCSYSINI=${QS_ODBC_DIR}" "ODBCINI=${QS_ODBC_DIR}/user-odbc.ini"
         "QS_ODBC_DIR=${QS_ODBC_DIR}")
  endif()
  # A program whose tests all passed but some were skipped ends with 77.
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED "${fixtures}" ENVIRONMENT "${environment}"
    SKIP_RETURN_CODE 77)
endfunction()

# qs_folder_library(<name>): one static library of every .cpp in the calling
# folder. Folders that have no sources yet give an empty interface library.
function(qs_folder_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC framework)
  else()
    add_library(${name} INTERFACE)
  endif()
endfunction()

# qs_add_child_folders(): adds every sub-folder of the calling folder that has
# its own CMakeLists (stand-ins, tools, benchmarks, test programs).
function(qs_add_child_folders)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(d ${children})
    if(IS_DIRECTORY ${d} AND EXISTS ${d}/CMakeLists.txt)
      add_subdirectory(${d})
    endif()
  endforeach()
endfunction()
