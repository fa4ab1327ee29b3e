# Runs lupdate over the module's sources into copies of the catalogues and reports every text
# that is new (missing from a catalogue), unfinished (no translation yet) or vanished/obsolete
# (kept in a catalogue though no source holds it any more). Exit status 1 when there is one.
#   cmake -DLUPDATE=... -DPROJECT_GENERATOR=... -DLUPDATE_PROJECT=... -DLUPDATE_OPTIONS=...
#         -DCATALOGUES=a.ts;b.ts -DWORK_DIR=... -P check_catalogues.cmake
foreach(required LUPDATE PROJECT_GENERATOR LUPDATE_PROJECT CATALOGUES WORK_DIR)
    if(NOT DEFINED ${required} OR "${${required}}" STREQUAL "")
        message(FATAL_ERROR "check_catalogues: ${required} is not set")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

# The lupdate project of the build (sources and include paths), as update_translations uses it.
execute_process(
    COMMAND "${CMAKE_COMMAND}" -DIN_FILE=${LUPDATE_PROJECT} -DOUT_FILE=${WORK_DIR}/project.json
            -P "${PROJECT_GENERATOR}"
    RESULT_VARIABLE generated)
if(NOT generated EQUAL 0)
    message(FATAL_ERROR "check_catalogues: could not write the lupdate project")
endif()

set(copies)
foreach(catalogue IN LISTS CATALOGUES)
    get_filename_component(name "${catalogue}" NAME)
    configure_file("${catalogue}" "${WORK_DIR}/${name}" COPYONLY)
    list(APPEND copies "${WORK_DIR}/${name}")
endforeach()

execute_process(
    COMMAND "${LUPDATE}" -project "${WORK_DIR}/project.json" ${LUPDATE_OPTIONS} -ts ${copies}
    RESULT_VARIABLE updated OUTPUT_VARIABLE summary ERROR_VARIABLE summary)
if(NOT updated EQUAL 0)
    message(FATAL_ERROR "check_catalogues: lupdate failed:\n${summary}")
endif()

set(problems 0)
foreach(copy IN LISTS copies)
    get_filename_component(name "${copy}" NAME)
    file(READ "${copy}" content)
    # The file is cut into a CMake list of contexts and messages: characters that CMake lists
    # treat specially (";" of entities like "&amp;", brackets) are masked first.
    string(REPLACE ";" "@semicolon@" content "${content}")
    string(REPLACE "[" "@open@" content "${content}")
    string(REPLACE "]" "@close@" content "${content}")
    string(REPLACE "<context>" ";<context>" blocks "${content}")
    foreach(block IN LISTS blocks)
        if(NOT block MATCHES "^<context>[ \t\r\n]*<name>([^<]*)</name>")
            continue()
        endif()
        set(context "${CMAKE_MATCH_1}")
        string(REPLACE "<message" ";<message" messages "${block}")
        foreach(entry IN LISTS messages)
            if(entry MATCHES "<translation[^>]*type=\"(unfinished|vanished|obsolete)\"")
                set(state "${CMAKE_MATCH_1}")
                string(REGEX MATCH "<source>([^<]*)</source>" source "${entry}")
                set(source "${CMAKE_MATCH_1}")
                set(comment "")
                if(entry MATCHES "<comment>([^<]*)</comment>")
                    set(comment " (${CMAKE_MATCH_1})")
                endif()
                if(state STREQUAL "unfinished")
                    set(state "missing or unfinished")
                else()
                    set(state "no longer in the sources")
                endif()
                set(line "${name}: ${state}: ${context}: \"${source}\"${comment}")
                string(REPLACE "@semicolon@" ";" line "${line}")
                string(REPLACE "@open@" "[" line "${line}")
                string(REPLACE "@close@" "]" line "${line}")
                message("${line}")
                math(EXPR problems "${problems} + 1")
            endif()
        endforeach()
    endforeach()
endforeach()

if(problems GREATER 0)
    message("${problems} catalogue entries need work: build the target update_translations, translate "
            "the entries marked unfinished and remove the vanished ones (README, section Languages).")
    message(FATAL_ERROR "check_catalogues: the catalogues do not match the sources")
endif()
message(STATUS "check_catalogues: every text of the sources is translated in ${CATALOGUES}")
