# The browser build: the game alone, compiled to WebAssembly against the SDL libraries that
# scripts/web-build.sh builds for it, with the pictures and sounds a native build drew.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "PETALPRESS_WEB needs emscripten's CMake toolchain; build with scripts/web-build.sh")
endif()
set(PETALPRESS_WEB_PREFIX "" CACHE PATH "Where the SDL libraries built for WebAssembly are installed")
set(PETALPRESS_NATIVE_ASSET_DIR "" CACHE PATH "The asset folder of a native build (its tools draw the art)")
set(PETALPRESS_WEB_SITE_DIR "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the page and what it loads are written")
foreach(v PETALPRESS_WEB_PREFIX PETALPRESS_NATIVE_ASSET_DIR)
  if(NOT IS_DIRECTORY "${${v}}")
    message(FATAL_ERROR "${v} must name an existing folder (scripts/web-build.sh sets it)")
  endif()
endforeach()

# The tools cannot run in a browser build; the tests and benchmarks run natively.
set(PETALPRESS_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(PETALPRESS_BUILD_BENCHMARKS OFF CACHE BOOL "" FORCE)
set(PETALPRESS_BUILD_FUZZERS OFF CACHE BOOL "" FORCE)
set(PETALPRESS_ASSET_DIR "${PETALPRESS_NATIVE_ASSET_DIR}")
# The page's icon is the PNG the native build drew beside its assets.
get_filename_component(PETALPRESS_PICTURE_PNG_DIR "${PETALPRESS_NATIVE_ASSET_DIR}/../pictures-png" ABSOLUTE)
# The native picture tool makes the page's other icons from it.
get_filename_component(PETALPRESS_NATIVE_ARTGEN "${PETALPRESS_NATIVE_ASSET_DIR}/../tools/artgen/artgen" ABSOLUTE)

# A failing handler is caught and logged; emscripten leaves exceptions uncatchable unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The library's coroutines are the experimental ones (see platform/Compat.h), which clang 14
# warns will go.
add_compile_options(-Wno-deprecated-experimental-coroutine)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${PETALPRESS_WEB_PREFIX}/include")
