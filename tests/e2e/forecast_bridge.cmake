# The forecast, warnings and images on the bridge, end to end: the real
# program and companion with every source at the fixture server serving the
# recorded answers. run_bridge_e2e.py starts the desktop and the server,
# then runs e2e_forecast_bridge_walk.
add_executable(e2e_forecast_bridge_walk
  e2e_support.cpp
  e2e_support.h
  forecast_bridge_walk.cpp
)
target_include_directories(e2e_forecast_bridge_walk PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(e2e_forecast_bridge_walk PRIVATE zephlow_shell Qt6::Test)
add_dependencies(e2e_forecast_bridge_walk zephlow ZFETCH1.scr)

if(Python3_Interpreter_FOUND)
  add_test(NAME e2e_forecast_bridge
    COMMAND ${Python3_EXECUTABLE}
      ${CMAKE_CURRENT_SOURCE_DIR}/run_bridge_e2e.py
      --bin-dir $<TARGET_FILE_DIR:zephlow>
      --walk $<TARGET_FILE:e2e_forecast_bridge_walk>
      --answers ${PROJECT_SOURCE_DIR}/tests/fixtures/bridge/site
      --answers ${PROJECT_SOURCE_DIR}/tests/fixtures/forecast-bridge
      --server ${PROJECT_SOURCE_DIR}/tests/fixtures/server/fixture_server.py
      --artifacts ${CMAKE_BINARY_DIR}/e2e-forecast-bridge-artifacts)
  set_tests_properties(e2e_forecast_bridge PROPERTIES
    LABELS e2e
    TIMEOUT 300
    SKIP_RETURN_CODE 77)
endif()
