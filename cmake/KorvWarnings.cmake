# The compiler warnings every target of the project is built with, carried by an
# interface target rather than global flags so that imported libraries and
# their headers keep their own. KORV_WERROR turns them into errors (the full
# gate sets it).
option(KORV_WERROR "Treat compiler warnings as errors" OFF)

add_library(korv_warnings INTERFACE)
target_compile_options(korv_warnings INTERFACE -Wall -Wextra -Wshadow -Wpedantic
                                               $<$<BOOL:${KORV_WERROR}>:-Werror>)
# GCC 12 reports overlapping copies inside std::string's operator+ once it is
# inlined into optimised code, where there are none (GCC bug 105651).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(korv_warnings INTERFACE -Wno-restrict)
endif()
# With the sanitizers' instrumentation GCC also reports members of std::regex's
# internal std::function objects as maybe uninitialized where they are not.
if(KORV_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(korv_warnings INTERFACE -Wno-maybe-uninitialized)
endif()

# Links korv_warnings into every library and program defined below DIR that
# does not have it yet: the targets written by hand outside korv_layer and
# korv_tests (the console, the desktop program, benchmarks, fuzz harnesses).
function(korv_warnings_everywhere dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
      get_target_property(links ${target} LINK_LIBRARIES)
      if(NOT korv_warnings IN_LIST links)
        target_link_libraries(${target} PRIVATE korv_warnings)
      endif()
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    korv_warnings_everywhere(${subdir})
  endforeach()
endfunction()
