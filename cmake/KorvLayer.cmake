# Gives the library of the layer in the current folder below src/ an include
# folder of its own that holds only that layer (a link named after the layer),
# so a library sees the headers of its own layer and of the layers it links,
# and an include of a higher layer does not compile.
function(korv_layer_includes name)
  file(RELATIVE_PATH layer ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${PROJECT_BINARY_DIR}/include/${layer})
  get_filename_component(parent ${root}/${layer} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${layer} SYMBOLIC)
  target_include_directories(${name} PUBLIC ${root})
endfunction()

# One static library per layer, made of every source file in the layer's folder.
function(korv_layer name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  korv_layer_includes(${name})
  target_link_libraries(${name} PUBLIC ${ARGN} PRIVATE korv_warnings)
endfunction()

# One test program per layer, made of every test source in the given folder.
function(korv_tests name folder)
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock
                                        korv_warnings)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests
                                             ${PROJECT_SOURCE_DIR}/tests/support)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
