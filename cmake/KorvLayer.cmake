# Each layer is seen through an include folder of its own in the build tree,
# build/layer-include/<target>/<folder>, that shows only that layer's headers.
# A target's include path holds its own folder and, through its PUBLIC links,
# those of the layers below it: an include of a higher layer (or of a layer
# beside it) finds no header and fails to compile. src/ itself is on no path.
function(korv_layer_includes target)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${CMAKE_BINARY_DIR}/layer-include/${target})
  # A layer with a layer of its own below its folder (ui and ui/qt) shows its
  # headers one by one; any other shows its whole folder.
  file(GLOB sublayers LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  if(sublayers)
    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    file(REMOVE_RECURSE ${root})
    file(MAKE_DIRECTORY ${root}/${folder})
    foreach(header ${headers})
      get_filename_component(name ${header} NAME)
      file(CREATE_LINK ${header} ${root}/${folder}/${name} SYMBOLIC)
    endforeach()
  else()
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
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
