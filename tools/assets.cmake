# Placeholder art and sound: every sprite and clip named in tools/art-manifest.txt and
# tools/sound-manifest.txt is made under build/generated-assets (found beside the program).
# Scenes, emblems and faces are drawn as SVG (tools/art/) and rasterised with librsvg.
set(GENERATED_ASSETS_DIR ${CMAKE_BINARY_DIR}/generated-assets)
if(CMAKE_CROSSCOMPILING)
  # The maker is not built for the other machine: a cross build takes the package a native build
  # made (the same files, whatever runs them), named by CHALKDUST_HOST_ASSETS.
  set(CHALKDUST_HOST_ASSETS "" CACHE PATH "generated-assets folder of a native build, for a cross build")
  if(NOT EXISTS ${CHALKDUST_HOST_ASSETS}/package-manifest.txt)
    message(FATAL_ERROR "a cross build needs CHALKDUST_HOST_ASSETS: the generated-assets folder of a native build")
  endif()
  add_custom_command(
    OUTPUT ${GENERATED_ASSETS_DIR}/.stamp ${GENERATED_ASSETS_DIR}/package-manifest.txt
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${GENERATED_ASSETS_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CHALKDUST_HOST_ASSETS} ${GENERATED_ASSETS_DIR}
    DEPENDS ${CHALKDUST_HOST_ASSETS}/.stamp ${CHALKDUST_HOST_ASSETS}/package-manifest.txt
    COMMENT "Copying the placeholder art and sound of the native build"
    VERBATIM)
else()
  pkg_check_modules(RSVG REQUIRED IMPORTED_TARGET librsvg-2.0)
  file(GLOB ASSETGEN_ART_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/art/*.cpp ${CMAKE_SOURCE_DIR}/tools/art/*/*.cpp)
  file(GLOB ASSETGEN_ART_HEADERS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/art/*.h ${CMAKE_SOURCE_DIR}/tools/art/*/*.h)
  file(GLOB ASSETGEN_SVG_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/art/*/*.svg)
  add_executable(assetgen ${CMAKE_SOURCE_DIR}/tools/assetgen.cpp ${ASSETGEN_ART_SOURCES})
  target_link_libraries(assetgen PRIVATE engine PkgConfig::SDL2_LATER PkgConfig::RSVG)
  set(ASSET_MANIFESTS ${CMAKE_SOURCE_DIR}/tools/art-manifest.txt ${CMAKE_SOURCE_DIR}/tools/sound-manifest.txt)
  # The art is made again only when what draws it changes: the manifests, the maker's own sources,
  # the places' geometry it draws the things of a place by and the engine code it uses for lettering. A rebuild of the engine alone relinks the maker but does
  # not redraw everything (naming the program by its target orders the build without a file
  # dependency on it).
  set(ASSETGEN_INPUTS ${CMAKE_SOURCE_DIR}/tools/assetgen.cpp ${ASSETGEN_ART_SOURCES} ${ASSETGEN_ART_HEADERS} ${ASSETGEN_SVG_FILES}
      ${CMAKE_SOURCE_DIR}/src/core/PlaceGeometry.h ${CMAKE_SOURCE_DIR}/src/engine/Font.cpp ${CMAKE_SOURCE_DIR}/src/engine/Utf8.cpp)
  add_custom_command(
    OUTPUT ${GENERATED_ASSETS_DIR}/.stamp
    COMMAND assetgen --art ${CMAKE_SOURCE_DIR}/tools/art-manifest.txt --sounds ${CMAKE_SOURCE_DIR}/tools/sound-manifest.txt
            --out ${GENERATED_ASSETS_DIR} --real ${CMAKE_SOURCE_DIR}/assets
    COMMAND ${CMAKE_COMMAND} -E touch ${GENERATED_ASSETS_DIR}/.stamp
    DEPENDS ${ASSET_MANIFESTS} ${ASSETGEN_INPUTS}
    COMMENT "Making placeholder art and sound"
    VERBATIM)
  # The folder's listing, made with it.
  add_custom_command(
    OUTPUT ${GENERATED_ASSETS_DIR}/package-manifest.txt
    COMMAND ${CMAKE_COMMAND} -DDIR=${GENERATED_ASSETS_DIR} -DOUT=${GENERATED_ASSETS_DIR}/package-manifest.txt
            -P ${CMAKE_SOURCE_DIR}/tools/listing/package-manifest.cmake
    DEPENDS ${GENERATED_ASSETS_DIR}/.stamp ${CMAKE_SOURCE_DIR}/tools/listing/package-manifest.cmake
    COMMENT "Listing the placeholder art and sound"
    VERBATIM)
endif()
add_custom_target(generated_assets ALL DEPENDS ${GENERATED_ASSETS_DIR}/.stamp ${GENERATED_ASSETS_DIR}/package-manifest.txt)
# Tests and tools find the generated package here.
target_compile_definitions(chalkdust_paths INTERFACE CHALKDUST_GENERATED_ASSETS="${GENERATED_ASSETS_DIR}")
