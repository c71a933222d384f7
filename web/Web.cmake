# The browser build with Emscripten (make web). The six libraries come from tools/web-setup, built from
# their Debian sources into build/web-deps/prefix; the header-only ones (nlohmann/json, CLI11, spdlog with
# header-only fmt) from the folders of their Debian packages. Tests and benchmarks are desktop-only.
set(RR_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps" CACHE PATH "Where tools/web-setup put the libraries")
set(RR_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "The page and its files")
set(RR_WEB_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(rr_prefix "${RR_WEB_DEPS}/prefix")

# Linking a library whole (the component classes register themselves from static initialisers), which
# CMake knows for the desktop linkers but not for Emscripten's.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

foreach(lib SDL2_ttf freetype SDL2_image SDL2 box2d sqlite3 z)
    if(NOT EXISTS "${rr_prefix}/lib/lib${lib}.a")
        message(FATAL_ERROR "${rr_prefix}/lib/lib${lib}.a is missing: run tools/web-setup (make web does)")
    endif()
    list(APPEND rr_web_libs "${rr_prefix}/lib/lib${lib}.a")
endforeach()

add_library(engine_deps INTERFACE)
target_include_directories(engine_deps SYSTEM INTERFACE "${rr_prefix}/include" "${rr_prefix}/include/SDL2"
    "${RR_WEB_DEPS}/headers")
target_compile_definitions(engine_deps INTERFACE FMT_HEADER_ONLY SPDLOG_FMT_EXTERNAL)
target_link_libraries(engine_deps INTERFACE ${rr_web_libs})
add_library(CLI11::CLI11 INTERFACE IMPORTED)
set(STB_INCLUDE_DIR "${RR_WEB_DEPS}/headers")

# The sequences' coroutines need tail calls; C++ exceptions as WebAssembly's own.
# clang 14 takes the coroutine types from <experimental/coroutine> (src/platform/scene/Coroutine.h) and says
# so; its -Wall also warns of hidden overloads, which the desktop build (GCC, the warning set CI holds) does not.
add_compile_options(-mtail-call -fwasm-exceptions -Wno-deprecated-experimental-coroutine -Wno-overloaded-virtual)
add_link_options(-mtail-call -fwasm-exceptions)

function(rr_web_executable target)
    # The content folder and the two fonts, at the paths the game opens them from ("SHELL:" keeps CMake
    # from folding the repeated flag into one).
    set(preload "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content")
    foreach(font ${RR_WEB_FONTS})
        list(APPEND preload "SHELL:--preload-file ${font}@${font}")
    endforeach()
    set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${RR_WEB_OUT}")
    target_link_options(${target} PRIVATE
        ${preload} --pre-js "${CMAKE_SOURCE_DIR}/web/storage.js" -lidbfs.js
        "SHELL:-s ENVIRONMENT=web" "SHELL:-s ALLOW_MEMORY_GROWTH=1" "SHELL:-s INITIAL_MEMORY=134217728"
        "SHELL:-s TOTAL_STACK=4194304" "SHELL:-s FORCE_FILESYSTEM=1" "SHELL:-s MAX_WEBGL_VERSION=2"
        "SHELL:-s EXPORTED_RUNTIME_METHODS=['FS','IDBFS']"
        --js-library "${CMAKE_SOURCE_DIR}/web/library.js" "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=rr_sdl_runtime")
    # A content edit packs the .data again.
    file(GLOB_RECURSE rr_content CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/content/*")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/storage.js"
        "${CMAKE_SOURCE_DIR}/web/library.js" ${rr_content})
    # The page and its icon, copied again whenever they change (CMake watches what it configures).
    configure_file("${CMAKE_SOURCE_DIR}/web/index.html" "${RR_WEB_OUT}/index.html" COPYONLY)
    configure_file("${CMAKE_SOURCE_DIR}/content/sprites/app/icon.svg" "${RR_WEB_OUT}/icon.svg" COPYONLY)
endfunction()
