# The test databases' data sources as a customer writes them (no test-only
# driver options), in a folder of their own: copied once per run after the
# servers started.
include_guard(GLOBAL)
include(${CMAKE_SOURCE_DIR}/cmake/DatabaseFixture.cmake)
set(QS_CUSTOMER_ODBC_DIR ${CMAKE_BINARY_DIR}/db-env-customer CACHE INTERNAL "")
add_test(NAME customer_sources
  COMMAND ${CMAKE_SOURCE_DIR}/tests/integration_support/customer-sources.sh ${QS_DB_ENV_DIR}/odbc
          ${QS_CUSTOMER_ODBC_DIR})
set_tests_properties(customer_sources PROPERTIES FIXTURES_SETUP customer_sources FIXTURES_REQUIRED databases)

# qs_use_customer_sources(<test>): the test reaches the databases through those sources.
function(qs_use_customer_sources name)
  set_property(TEST ${name} APPEND PROPERTY FIXTURES_REQUIRED customer_sources)
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "ODBCSYSINI=${QS_CUSTOMER_ODBC_DIR}"
               "ODBCINI=${QS_CUSTOMER_ODBC_DIR}/user-odbc.ini")
endfunction()
