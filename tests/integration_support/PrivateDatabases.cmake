# qs_add_private_database_test(<name> SOURCES ... [LIBS ...] [DEPENDS ...]):
# a Wine test program with a PostgreSQL and a MariaDB server of its own
# (tools/db-servers.sh under build/db-env-<name>), so that it may freeze
# them, lock their tables or change their modes while every other program
# runs beside it on the shared servers.
include(${CMAKE_SOURCE_DIR}/cmake/DatabaseFixture.cmake)
function(qs_add_private_database_test name)
  qs_add_wine_test(${name} ${ARGN})
  set(dir ${CMAKE_BINARY_DIR}/db-env-${name})
  set(environment "QS_DB_ENV=${dir}" "QS_DB_USER=${QS_DB_USER}" "QS_DB_PASSWORD=${QS_DB_PASSWORD}"
      "ODBCSYSINI=${dir}/odbc" "ODBCINI=${dir}/odbc/user-odbc.ini"
      "QS_DB_SERVERS=${CMAKE_SOURCE_DIR}/tools/db-servers.sh")
  # A start that fails (an install step on a busy machine) shows its logs and
  # is tried once more.
  add_test(NAME ${name}_databases_start COMMAND /bin/bash -c
    "\"$0\" start \"$1\" || { tail -n 20 \"$1\"/mariadb/*.log \"$1\"/pg/*.log 2>/dev/null; \"$0\" start \"$1\"; }"
    ${CMAKE_SOURCE_DIR}/tools/db-servers.sh ${dir})
  set_tests_properties(${name}_databases_start PROPERTIES FIXTURES_SETUP ${name}_databases
    ENVIRONMENT "${environment}")
  add_test(NAME ${name}_databases_stop COMMAND ${CMAKE_SOURCE_DIR}/tools/db-servers.sh stop ${dir})
  set_tests_properties(${name}_databases_stop PROPERTIES FIXTURES_CLEANUP ${name}_databases
    ENVIRONMENT "${environment}")
  set_property(TEST ${name} APPEND PROPERTY FIXTURES_REQUIRED ${name}_databases)
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT ${environment})
endfunction()
