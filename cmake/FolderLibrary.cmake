# One static library per source folder: every .cpp directly in the folder belongs to it,
# so adding a file to a folder needs no change here. A main.cpp is a program's entry point,
# never part of the library.
function(pokorina_folder_library name folder)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(sources)
        add_library(${name} STATIC ${sources})
        target_link_libraries(${name} PUBLIC pokorina_options ${ARGN})
    else()
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE pokorina_options ${ARGN})
    endif()
endfunction()
