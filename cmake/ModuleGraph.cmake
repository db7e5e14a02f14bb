# Reads the module table (cmake/Modules.cmake) and answers questions about it; used by the build and
# by the include-layer check, so both read the same table.

function(tavrel_module name)
  set_property(GLOBAL APPEND PROPERTY TAVREL_MODULES ${name})
  string(REPLACE "/" "_" key ${name})
  set_property(GLOBAL PROPERTY TAVREL_MODULE_DEPS_${key} ${ARGN})
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/Modules.cmake)

# The module a path under src/ belongs to ("platform/core/Scene.h" -> platform/core), or "" when none.
function(tavrel_module_of path out)
  set(result "")
  if(path MATCHES "^platform/([^/]+)/")
    set(result "platform/${CMAKE_MATCH_1}")
  elseif(path MATCHES "^([^/]+)/")
    set(result "${CMAKE_MATCH_1}")
  endif()
  get_property(known GLOBAL PROPERTY TAVREL_MODULES)
  if(NOT result IN_LIST known)
    set(result "")
  endif()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# The library target of a module: platform/canvas -> tavrel_platform_canvas.
function(tavrel_module_library module out)
  string(REPLACE "/" "_" lib ${module})
  set(${out} tavrel_${lib} PARENT_SCOPE)
endfunction()

# The entry that registers a module's types (src/<module>/Module.h): platform/canvas ->
# RegisterCanvasModule, ui -> RegisterUiModule.
function(tavrel_module_entry module out)
  string(REGEX REPLACE ".*/" "" name ${module})
  string(SUBSTRING ${name} 0 1 first)
  string(TOUPPER ${first} first)
  string(SUBSTRING ${name} 1 -1 rest)
  set(${out} Register${first}${rest}Module PARENT_SCOPE)
endfunction()

# The given modules and everything they build on, directly or not.
function(tavrel_module_closure out)
  set(result "")
  set(pending ${ARGN})
  while(pending)
    list(POP_FRONT pending module)
    if(module IN_LIST result)
      continue()
    endif()
    list(APPEND result ${module})
    string(REPLACE "/" "_" key ${module})
    get_property(deps GLOBAL PROPERTY TAVREL_MODULE_DEPS_${key})
    list(APPEND pending ${deps})
  endwhile()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# The quoted includes of one file.
function(tavrel_quoted_includes file out)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  set(result "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
    list(APPEND result "${included}")
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()
