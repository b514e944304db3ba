# The support units a set of test files needs: the support sources whose
# headers the tests include, directly or through other test headers and
# support units, followed to the end. A test program built from only these
# compiles a third of the support code that the whole suite shares, which
# matters most for the sanitized copies.
#
# A support header is paired with the source beside it (support/X.h with
# support/X.cpp). The files read are configure dependencies, so an include
# added to one of them reconfigures and brings the list up to date.
#
#   ombrix_test_support_closure(<out-var> <tests-dir> <candidate-sources> <seed-files>...)
#
# <candidate-sources> is a list variable's name: the support sources the
# result may hold; the result keeps their order.
function(ombrix_test_support_closure out_var tests_dir candidates_var)
    set(pending ${ARGN})
    set(visited "")
    set(needed "")
    while(pending)
        list(POP_FRONT pending file)
        if(file IN_LIST visited OR NOT EXISTS "${file}")
            continue()
        endif()
        list(APPEND visited "${file}")
        if(file IN_LIST ${candidates_var})
            list(APPEND needed "${file}")
        endif()
        get_filename_component(file_dir "${file}" DIRECTORY)
        file(STRINGS "${file}" include_lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        foreach(line IN LISTS include_lines)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" included "${line}")
            foreach(header IN ITEMS "${tests_dir}/${included}" "${file_dir}/${included}")
                get_filename_component(header "${header}" ABSOLUTE)
                if(EXISTS "${header}")
                    list(APPEND pending "${header}")
                    string(REGEX REPLACE "\\.h$" ".cpp" unit "${header}")
                    list(APPEND pending "${unit}")
                endif()
            endforeach()
        endforeach()
    endwhile()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${visited})
    set(ordered "")
    foreach(candidate IN LISTS ${candidates_var})
        if(candidate IN_LIST needed)
            list(APPEND ordered "${candidate}")
        endif()
    endforeach()
    set(${out_var} "${ordered}" PARENT_SCOPE)
endfunction()
