set(KV2_LAYERS_DIR "${CMAKE_CURRENT_LIST_DIR}")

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

# The game's layers, lowest first. Each is a static library that may include
# and call only itself and the layers it names under DEPENDS (and theirs).
# A folder (DIRS, not its subfolders) belongs to one layer; FILES (paths
# without the extension) place single files of a shared folder. Keep each call
# on one line: scripts/check-layers reads this table too.
#
# Layers that need to call upwards take an interface, a notification or a
# function slot that a higher layer fills.
set(KV2_LAYERS "" CACHE INTERNAL "the game's layers in order")

function(kv2_layer name)
  cmake_parse_arguments(L "" "" "DIRS;FILES;DEPENDS" ${ARGN})
  set(srcs)
  foreach(dir IN LISTS L_DIRS)
    file(GLOB found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND srcs ${found})
  endforeach()
  foreach(stem IN LISTS L_FILES)
    if(EXISTS "${CMAKE_SOURCE_DIR}/${stem}.cpp")
      list(APPEND srcs "${CMAKE_SOURCE_DIR}/${stem}.cpp")
    endif()
  endforeach()
  # Files placed by FILES leave their folder's layer.
  foreach(other IN LISTS KV2_LAYERS)
    get_property(claimed GLOBAL PROPERTY KV2_LAYER_FILES_${other})
    foreach(stem IN LISTS claimed)
      list(REMOVE_ITEM srcs "${CMAKE_SOURCE_DIR}/${stem}.cpp")
    endforeach()
  endforeach()
  set_property(GLOBAL PROPERTY KV2_LAYER_FILES_${name} ${L_FILES})
  if(srcs)
    add_library(kv2_${name} STATIC ${srcs})
    set(scope PUBLIC)
  else()
    add_library(kv2_${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_link_libraries(kv2_${name} ${scope} kv2_base)
  foreach(dep IN LISTS L_DEPENDS)
    if(NOT dep STREQUAL "engine")
      target_link_libraries(kv2_${name} ${scope} kv2_${dep})
    endif()
  endforeach()
  # The linker keeps the layering too: a program made of every object of the
  # layer and only the layers under it fails to link when the layer calls
  # upwards (a call that a static library would otherwise carry unresolved
  # until some program pulls it in beside the layer above).
  if(srcs AND NOT KV2_TSAN)
    add_executable(kv2_${name}_links ${KV2_LAYERS_DIR}/layer_links_main.cpp)
    target_link_libraries(kv2_${name}_links PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,kv2_${name}>")
    # Only the link matters; without debug sections each program is a few
    # megabytes instead of a hundred and more in a sanitizer tree.
    target_link_options(kv2_${name}_links PRIVATE -Wl,--strip-debug)
  endif()
  set(KV2_LAYERS ${KV2_LAYERS} ${name} CACHE INTERNAL "the game's layers in order")
endfunction()

# What every layer builds against: the engine, the physics and networking
# libraries, and the include roots ("world/MapManager.h", "PlatformClasses/X.h").
function(kv2_game_layers)
  set(KV2_LAYERS "" CACHE INTERNAL "the game's layers in order")
  add_library(kv2_base INTERFACE)
  target_include_directories(kv2_base INTERFACE ${CMAKE_SOURCE_DIR}/Classes ${CMAKE_SOURCE_DIR})
  target_link_libraries(kv2_base INTERFACE engine ${CHIPMUNK_LIBRARY} PkgConfig::ENET PkgConfig::MINIUPNPC)
  target_compile_definitions(kv2_base INTERFACE RAPIDJSON_HAS_STDSTRING=1)

  kv2_layer(shell DIRS Classes/shell FILES PlatformClasses/ApplicationInterface PlatformClasses/JavaCall PlatformClasses/QLWebView PlatformClasses/DesktopActivity PlatformClasses/NetworkManagerBridge PlatformClasses/QuitAdCheckInterface PlatformClasses/AccountInterface DEPENDS engine)
  kv2_layer(world DIRS Classes/world DEPENDS shell)
  kv2_layer(weapons DIRS Classes/weapons DEPENDS world)
  kv2_layer(soldier DIRS Classes/soldier DEPENDS weapons world)
  kv2_layer(transport DIRS Classes/network/transport DEPENDS engine)
  kv2_layer(protocol DIRS Classes/network/protocol DEPENDS engine)
  kv2_layer(webservice DIRS Classes/network/web DEPENDS shell)
  kv2_layer(network DIRS Classes/network DEPENDS soldier transport protocol webservice)
  kv2_layer(gpg DIRS platform/gpg DEPENDS engine)
  kv2_layer(services FILES PlatformClasses/GPGSStateManager PlatformClasses/GameServiceIds PlatformClasses/GameServiceTypes PlatformClasses/AchievementBridge PlatformClasses/LeaderBoardBridge PlatformClasses/GPGSEventObject PlatformClasses/GPGSRealtimeMultiplayerManager PlatformClasses/PeerNetworkBridgeGP DEPENDS network gpg)
  # The account client's profile half, its sign-in dialog and the modal
  # prompts: above the services it syncs, below the lobbies that use the prompts.
  kv2_layer(account DIRS Classes/account DEPENDS services)
  kv2_layer(matchscreens DIRS Classes/modes/screens DEPENDS network services)
  kv2_layer(match DIRS Classes/world/match DEPENDS matchscreens)
  kv2_layer(modes DIRS Classes/modes DEPENDS match)
  kv2_layer(lobby DIRS Classes/lobby DEPENDS modes account)
  kv2_layer(social DIRS Classes/social DEPENDS lobby)
  kv2_layer(frontend DIRS Classes/frontend DEPENDS social)
  kv2_layer(app DIRS Classes/shell/app FILES jni/PlainNatives jni/Natives DEPENDS frontend)
  # The load hook and the JNI entry points: the shared library only, so that
  # nothing else carries a second JNI_OnLoad.
  kv2_layer(natives FILES jni/main DEPENDS app)
endfunction()
