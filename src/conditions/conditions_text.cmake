# The pure text computations of the conditions subsystem: the page parser,
# the request forms and the comfort indices. Plain C++ without Qt, so the
# fuzz build (fuzz/) can take it on its own.
if(NOT TARGET zephlow_conditions_text)
  add_library(zephlow_conditions_text STATIC
    ${CMAKE_CURRENT_LIST_DIR}/conditions_block_parser.cpp
    ${CMAKE_CURRENT_LIST_DIR}/conditions_request_builder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/comfort_indices.cpp
  )
  target_include_directories(zephlow_conditions_text PUBLIC
    ${CMAKE_CURRENT_LIST_DIR}/..)
  target_compile_features(zephlow_conditions_text PUBLIC cxx_std_20)
  # The comfort formulas are summed term by term; a fused multiply-add
  # would change the last bit and so a rounding.
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(zephlow_conditions_text PRIVATE -ffp-contract=off)
  endif()
endif()
