# The stand-in web service for the test run: one HTTPS server on 127.0.0.1 with
# a test CA that the fixture adds to the host's trust store (and removes again).
# A test folder includes this file and calls qs_use_web_service(<test>); the
# test program then finds the service through QS_WEBSERVICE_DIR (see
# standins/webservice/WebServiceStandIn.h).
include_guard(GLOBAL)

# Global: the file is read once, from whichever test folder includes it first.
set(QS_WEBSERVICE_DIR ${CMAKE_BINARY_DIR}/webservice CACHE INTERNAL "state folder of the stand-in web service")
set(_qs_webservice_fixture ${CMAKE_SOURCE_DIR}/standins/webservice/fixture.sh)

add_test(NAME webservice_start COMMAND ${_qs_webservice_fixture} start ${QS_WEBSERVICE_DIR})
set_tests_properties(webservice_start PROPERTIES FIXTURES_SETUP webservice)
add_test(NAME webservice_stop COMMAND ${_qs_webservice_fixture} stop ${QS_WEBSERVICE_DIR})
set_tests_properties(webservice_stop PROPERTIES FIXTURES_CLEANUP webservice)

function(qs_use_web_service test)
  set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED webservice)
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "QS_WEBSERVICE_DIR=${QS_WEBSERVICE_DIR}")
  # The service records the requests of whoever asks: one program at a time reads them.
  set_property(TEST ${test} APPEND PROPERTY RESOURCE_LOCK web_service)
  # Wine's WinInet takes a proxy from these; requests to the stand-in go direct.
  foreach(var http_proxy https_proxy HTTP_PROXY HTTPS_PROXY)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "${var}=")
  endforeach()
endfunction()
