# Builds the small two-layer tree of fixtures/linklayers with the game's own
# kv2_layer: the upper layer's link program must link, the lower layer's,
# which calls upwards, must not. Run with -DFIXTURE= -DWORK= -DLAYERS_CMAKE=
# -DCXX= -DGENERATOR=.
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND ${CMAKE_COMMAND} -S "${FIXTURE}" -B "${WORK}" -G "${GENERATOR}"
                        -DCMAKE_CXX_COMPILER=${CXX} -DKV2_LAYERS_CMAKE=${LAYERS_CMAKE}
                RESULT_VARIABLE configured OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the fixture does not configure:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build "${WORK}" --target kv2_high_links
                RESULT_VARIABLE built OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the layer that calls only downwards does not link:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build "${WORK}" --target kv2_low_links
                RESULT_VARIABLE built OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(built EQUAL 0)
  message(FATAL_ERROR "the layer that calls upwards links")
endif()
if(NOT out MATCHES "undefined reference to `highValue")
  message(FATAL_ERROR "the layer that calls upwards fails for another reason:\n${out}")
endif()
file(REMOVE_RECURSE "${WORK}")
message(STATUS "layer links: the upward call is refused by the linker")
