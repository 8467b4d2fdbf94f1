# add_arx_module(<name> SOURCES ... [EXPORTS sym ...] [EXPORT_CLASSES cls ...] [LIBS lib ...])
# Builds <name>.arx, a shared object the host loads through its dynamic loader.
# Only the listed C symbols (and the host's entry hooks) leave the module, and
# for each class of EXPORT_CLASSES its members, virtual table and type
# information (the class must be declared with default visibility): a
# version script keeps everything else private, so two modules carrying the
# same helpers never bind to each other's copy.
function(add_arx_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;EXPORTS;EXPORT_CLASSES;LIBS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES
    PREFIX "" SUFFIX ".arx"
    LIBRARY_OUTPUT_DIRECTORY ${ZARN_MODULE_DIR}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  set(exports acrxEntryPoint acrxGetApiVersion DllMain ${ARG_EXPORTS})
  set(script "{\n  global:\n")
  foreach(sym ${exports})
    string(APPEND script "    ${sym};\n")
  endforeach()
  if(ARG_EXPORT_CLASSES)
    string(APPEND script "    extern \"C++\" {\n")
    foreach(cls ${ARG_EXPORT_CLASSES})
      string(APPEND script "      ${cls}::*;\n      \"vtable for ${cls}\";\n      \"typeinfo for ${cls}\";\n      \"typeinfo name for ${cls}\";\n")
    endforeach()
    string(APPEND script "    };\n")
  endif()
  string(APPEND script "  local: *;\n};\n")
  set(script_file ${CMAKE_CURRENT_BINARY_DIR}/${name}.exports.map)
  file(WRITE ${script_file} "${script}")
  target_link_options(${name} PRIVATE "-Wl,--version-script=${script_file}" ${ZARN_NO_UNDEFINED})
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${script_file})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE arxhost ${ARG_LIBS})
endfunction()

# add_zarn_test(<name> SOURCES ... [LIBS ...] [DISCOVER <gtest filter>]): a
# GoogleTest executable that knows where the modules are. DISCOVER limits the
# tests ctest lists by itself; the others run only as tests named in CMake.
function(add_zarn_test name)
  cmake_parse_arguments(ARG "" "DISCOVER" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE arxhost arxhost_testing GTest::gtest GTest::gtest_main ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE
    ZARN_MODULE_DIR="${ZARN_MODULE_DIR}"
    ZARN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set(filter)
  if(ARG_DISCOVER)
    set(filter TEST_FILTER ${ARG_DISCOVER})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES ${filter} PROPERTIES TIMEOUT 120)
endfunction()
