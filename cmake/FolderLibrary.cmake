# One static library per source folder: every .cpp in the folder or in one of its rooms (its
# sub-folders, such as platform/display/) belongs to it, so adding a file needs no change here.
# A main.cpp is a program's entry point, never part of the library, and a web/ folder holds the
# browser's replacements (cmake/Web.cmake).
function(pokorina_folder_library name folder)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp
        ${CMAKE_SOURCE_DIR}/${folder}/*/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    list(FILTER sources EXCLUDE REGEX "/${folder}/web/")
    if(sources)
        add_library(${name} STATIC ${sources})
        target_link_libraries(${name} PUBLIC pokorina_options ${ARGN})
    else()
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE pokorina_options ${ARGN})
    endif()
endfunction()
