# Collects every source below the given folders (one source file per class).
function(kv2_collect_sources out)
  set(result)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Where the generated assets live; the engine's default asset root in the build tree.
set(KV2_ASSET_DIR "${CMAKE_BINARY_DIR}/assets" CACHE INTERNAL "generated asset root")
