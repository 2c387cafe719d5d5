# Compile settings shared by every target of ours. The sources build clean
# under the strict set; the tests (tests/) keep the lighter one, without the
# conversion warnings. The sanitizer build, which scripts/test runs, turns
# every warning into an error (RIVO_WERROR).
set(RIVO_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)
set(RIVO_SOURCE_WARNINGS ${RIVO_WARNINGS} -Wconversion -Wsign-conversion)
option(RIVO_WERROR "Treat warnings as errors" ${RIVO_SANITIZE})

function(rivo_target_defaults target)
  string(FIND "${CMAKE_CURRENT_SOURCE_DIR}/" "${CMAKE_SOURCE_DIR}/tests/" tests_at)
  if(tests_at EQUAL 0)
    target_compile_options(${target} PRIVATE ${RIVO_WARNINGS})
  else()
    target_compile_options(${target} PRIVATE ${RIVO_SOURCE_WARNINGS})
  endif()
  if(RIVO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  if(RIVO_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# A plug-in module: a shared library loaded at run time that exports only
# getDllVersion and getInterface.
function(rivo_add_plugin target)
  add_library(${target} MODULE ${ARGN})
  rivo_target_defaults(${target})
  target_link_libraries(${target} PRIVATE rivo_common rivo_platform)
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${RIVO_PLUGIN_DIR})
  target_link_options(${target} PRIVATE
    -Wl,--version-script=${CMAKE_SOURCE_DIR}/cmake/plugin.map -Wl,--no-undefined)
endfunction()
