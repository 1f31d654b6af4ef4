# The game as a web page, built with emscripten from the same folders as the desktop game.
# SDL2, SDL2_ttf (with FreeType) and SQLite come from POKORINA_WEB_DEPS, where
# scripts/build-web-deps installs them, built for WebAssembly from Debian's source packages.
set(POKORINA_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "The SDL2 libraries built for WebAssembly")
if(NOT EXISTS "${POKORINA_WEB_DEPS}/lib/libSDL2.a")
    message(FATAL_ERROR "No SDL2 for WebAssembly in ${POKORINA_WEB_DEPS}: run scripts/build-web")
endif()

# emcmake runs node with a flag for old versions (--experimental-wasm-threads) that newer ones
# refuse; the asset checker, run while building, needs node alone.
if(CMAKE_CROSSCOMPILING_EMULATOR)
    list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 node)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${node})
endif()

# The game throws and catches its errors (a coin file that cannot be read, say).
target_compile_options(pokorina_options INTERFACE -fexceptions)
target_link_options(pokorina_options INTERFACE -fexceptions)

add_library(pokorina_web_sdl INTERFACE)
target_include_directories(pokorina_web_sdl INTERFACE
    ${POKORINA_WEB_DEPS}/include/SDL2 ${POKORINA_WEB_DEPS}/include)
target_link_libraries(pokorina_web_sdl INTERFACE
    ${POKORINA_WEB_DEPS}/lib/libSDL2_ttf.a ${POKORINA_WEB_DEPS}/lib/libfreetype.a
    ${POKORINA_WEB_DEPS}/lib/libSDL2.a)
add_library(PkgConfig::SDL2 ALIAS pokorina_web_sdl)
add_library(pokorina_web_sqlite INTERFACE)
target_include_directories(pokorina_web_sqlite INTERFACE ${POKORINA_WEB_DEPS}/include)
target_link_libraries(pokorina_web_sqlite INTERFACE ${POKORINA_WEB_DEPS}/lib/libsqlite3.a)
add_library(PkgConfig::SQLite3 ALIAS pokorina_web_sqlite)

# In platform/ and history/, web/NameWeb.cpp takes the place of Name.cpp in whichever room holds
# it: the parts that differ in the browser (the wait for the next refresh, the window, the font
# search, how the history file is kept).
function(pokorina_use_web_sources target folder)
    get_target_property(sources ${target} SOURCES)
    file(GLOB web_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/web/*Web.cpp)
    foreach(web_source ${web_sources})
        get_filename_component(name ${web_source} NAME_WE)
        string(REGEX REPLACE "Web$" "" name ${name})
        list(FILTER sources EXCLUDE REGEX "/${folder}/([^/]+/)?${name}\\.cpp$")
    endforeach()
    set_property(TARGET ${target} PROPERTY SOURCES ${sources} ${web_sources})
endfunction()

# The page: platform/web/page/index.html, and pokorina.js, pokorina.wasm and pokorina.data with
# the Japanese face cut down to the characters the game draws.
function(pokorina_web_page target)
    set(page ${CMAKE_SOURCE_DIR}/platform/web/page)
    set(face /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf)
    set(subset ${CMAKE_CURRENT_BINARY_DIR}/ipagp-game.ttf)
    file(GLOB_RECURSE texts CONFIGURE_DEPENDS
        ${CMAKE_SOURCE_DIR}/game/*.cpp ${CMAKE_SOURCE_DIR}/game/*.h
        ${CMAKE_SOURCE_DIR}/presentation/*.cpp ${CMAKE_SOURCE_DIR}/presentation/*.h
        ${CMAKE_SOURCE_DIR}/persistence/*.cpp ${CMAKE_SOURCE_DIR}/persistence/*.h
        ${CMAKE_SOURCE_DIR}/platform/*.cpp ${CMAKE_SOURCE_DIR}/platform/*.h
        ${CMAKE_SOURCE_DIR}/shell/*.cpp ${CMAKE_SOURCE_DIR}/shell/*.h
        ${CMAKE_SOURCE_DIR}/texts/*.h)
    list(APPEND texts ${POKORINA_ASSET_MANIFEST_HEADER})
    add_custom_command(OUTPUT ${subset}
        COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/scripts/subset-game-font
            ${face} ${subset} ${texts}
        DEPENDS ${CMAKE_SOURCE_DIR}/scripts/subset-game-font ${texts}
        COMMENT "Cutting the Japanese face down to the game's characters")
    add_custom_target(pokorina_web_font DEPENDS ${subset})
    add_dependencies(${target} pokorina_web_font)
    set_target_properties(${target} PROPERTIES SUFFIX .js)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${subset} ${page}/page.js
        ${page}/controls.js ${page}/build.js)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${page}/functions-that-wait.json
        ${page}/imports-that-wait.json ${page}/sdl-library-functions.json)
    # A wait hands control back to the browser by unwinding the stack (ASYNCIFY), which every
    # function that can be on the stack then must be able to do. Found by following every call
    # through a pointer, that would be nearly all the code, FreeType's drivers included. The
    # calls through pointers that do lead to a wait are listed instead: the game's own
    # functions, the std::function calls between them, the dynCall_ a call inside a try block
    # goes through (by an invoke_ import), and SDL's update of the window, which yields to the
    # browser; SDL's other waits are followed through its direct calls.
    target_link_options(${target} PRIVATE
        -sASYNCIFY -sASYNCIFY_IGNORE_INDIRECT=1 -sASYNCIFY_ADD=@${page}/functions-that-wait.json
        -sASYNCIFY_IMPORTS=@${page}/imports-that-wait.json
        -sENVIRONMENT=web -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1
        -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1 -sEXPORTED_RUNTIME_METHODS=FS -lidbfs.js
        # what SDL's own JavaScript calls, which the SDL ports of emscripten would bring along
        -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${page}/sdl-library-functions.json
        "SHELL:--extern-pre-js ${page}/build.js"
        "SHELL:--pre-js ${page}/page.js" "SHELL:--pre-js ${page}/controls.js"
        "SHELL:--preload-file ${subset}@${face}")
endfunction()
