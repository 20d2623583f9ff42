# One library for each folder of src/.
#
# Kinds and script classes register themselves from their own source files, which nothing else names. A static
# library would drop those files, so layers are object libraries and `lantern_link` takes them whole.

# lantern_layer(<folder> [PUBLIC libraries...] [PRIVATE libraries...]), on top of the layer declared before it.
function(lantern_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PUBLIC;PRIVATE")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS src/${name}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(NOT sources)
    set(sources ${PROJECT_BINARY_DIR}/empty.cpp)
    file(CONFIGURE OUTPUT ${sources} CONTENT "")
  endif()
  add_library(lantern_${name} OBJECT ${sources})
  target_include_directories(lantern_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)

  get_property(below GLOBAL PROPERTY LANTERN_LAYERS)
  target_link_libraries(lantern_${name} PUBLIC ${below} ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
  set_property(GLOBAL APPEND PROPERTY LANTERN_LAYERS lantern_${name})
  set_property(TARGET lantern_${name} PROPERTY LANTERN_STACK ${below} lantern_${name})
endfunction()

# Links a program with a layer and everything under it.
function(lantern_link target layer)
  get_property(stack TARGET lantern_${layer} PROPERTY LANTERN_STACK)
  target_link_libraries(${target} PRIVATE ${stack})
endfunction()

# Makes a text file available to a layer as a string literal: #include "<file name>.inc".
function(lantern_embed layer path)
  cmake_path(GET path FILENAME name)
  file(READ ${path} text)
  file(CONFIGURE OUTPUT embedded/${name}.inc CONTENT "R\"embedded(@text@)embedded\"\n" @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
  target_include_directories(lantern_${layer} PRIVATE ${PROJECT_BINARY_DIR}/embedded)
endfunction()
