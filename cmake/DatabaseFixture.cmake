# The order databases the integration tests run against: an SQLite file and
# a PostgreSQL and a MariaDB server of their own, started once per test run
# by tools/db-servers.sh and stopped at its end, with the ODBC ini files that
# name them (picked through ODBCSYSINI and ODBCINI in the Wine process).
include_guard(GLOBAL)

# Seen from every folder that includes this file (it runs only once).
set(QS_DB_ENV_DIR ${CMAKE_BINARY_DIR}/db-env CACHE INTERNAL "")
set(QS_DB_USER shipper CACHE INTERNAL "")
# A password with characters that a connection string must brace.
set(QS_DB_PASSWORD "Sh1p'{pw}=" CACHE INTERNAL "")
set(QS_DB_ENVIRONMENT
  "QS_DB_ENV=${QS_DB_ENV_DIR}"
  "QS_DB_USER=${QS_DB_USER}"
  "QS_DB_PASSWORD=${QS_DB_PASSWORD}"
  "ODBCSYSINI=${QS_DB_ENV_DIR}/odbc"
  "ODBCINI=${QS_DB_ENV_DIR}/odbc/user-odbc.ini" CACHE INTERNAL "")

add_test(NAME databases_start COMMAND ${CMAKE_SOURCE_DIR}/tools/db-servers.sh start ${QS_DB_ENV_DIR})
set_tests_properties(databases_start PROPERTIES FIXTURES_SETUP databases ENVIRONMENT "${QS_DB_ENVIRONMENT}")
add_test(NAME databases_stop COMMAND ${CMAKE_SOURCE_DIR}/tools/db-servers.sh stop ${QS_DB_ENV_DIR})
set_tests_properties(databases_stop PROPERTIES FIXTURES_CLEANUP databases ENVIRONMENT "${QS_DB_ENVIRONMENT}")

# qs_add_database_test(<name> SOURCES ... [LIBS ...] [DEPENDS ...]): a Wine
# test program that reaches the order databases through ODBC.
function(qs_add_database_test name)
  qs_add_wine_test(${name} ${ARGN})
  set_property(TEST ${name} APPEND PROPERTY FIXTURES_REQUIRED databases)
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT ${QS_DB_ENVIRONMENT})
  # The programs share the servers' one database and its table names.
  set_property(TEST ${name} APPEND PROPERTY RESOURCE_LOCK order_databases)
endfunction()
