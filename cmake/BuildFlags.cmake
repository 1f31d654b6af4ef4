# The distribution's hardening flags in every build, not only in the package: what
# dpkg-buildflags gives with every hardening feature on (stack protector, fortified libc calls,
# read-only relocations bound at start), and control-flow protection where the compiler has it.
# The build type keeps its own optimisation and debug information; an unoptimised build asks
# for the flags of one (noopt), which leave out the fortified calls that need optimisation.
# The web page is WebAssembly, which has none of these.
if(EMSCRIPTEN)
    return()
endif()

find_program(POKORINA_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT POKORINA_DPKG_BUILDFLAGS)
    message(FATAL_ERROR "dpkg-buildflags is missing: install the Debian package dpkg-dev "
        "(scripts/install-packages does)")
endif()

set(build_options "")
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(build_options noopt)
endif()

# the flags of one kind (CFLAGS, CXXFLAGS, CPPFLAGS, LDFLAGS) as a list, without -g and -O*
function(pokorina_dpkg_buildflags kind out)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            DEB_BUILD_OPTIONS=${build_options} ${POKORINA_DPKG_BUILDFLAGS} --get ${kind}
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(g|O.*)$")
    set(${out} ${flags} PARENT_SCOPE)
endfunction()

pokorina_dpkg_buildflags(CPPFLAGS cpp_flags)
pokorina_dpkg_buildflags(CFLAGS c_flags)
pokorina_dpkg_buildflags(CXXFLAGS cxx_flags)
pokorina_dpkg_buildflags(LDFLAGS linker_flags)
add_compile_options(
    "$<$<COMPILE_LANGUAGE:C,CXX>:${cpp_flags}>"
    "$<$<COMPILE_LANGUAGE:C>:${c_flags}>"
    "$<$<COMPILE_LANGUAGE:CXX>:${cxx_flags}>")
add_link_options(${linker_flags})

# Control-flow protection marks every object; the embedded pictures' assembly is marked too
# (assets/CMakeLists.txt), as one unmarked object unmarks the whole program. Debian 12's C
# runtime start files carry no mark although their code needs no change for it (a program
# start that never returns, and an init and fini prologue that return normally), so the
# linker is told to mark the program all the same; with marked start files this changes
# nothing.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
check_cxx_compiler_flag(-fcf-protection POKORINA_HAS_CF_PROTECTION)
check_linker_flag(CXX "-Wl,-z,ibt,-z,shstk" POKORINA_LINKER_MARKS_CF_PROTECTION)
if(POKORINA_HAS_CF_PROTECTION)
    add_compile_options(-fcf-protection)
endif()
if(POKORINA_HAS_CF_PROTECTION AND POKORINA_LINKER_MARKS_CF_PROTECTION)
    add_link_options(-Wl,-z,ibt,-z,shstk)
endif()
