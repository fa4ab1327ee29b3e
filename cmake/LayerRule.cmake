# The floors below the windows (core, db, peripherals and every subsystem's logic target) link
# neither Qt Gui nor Qt Widgets. mervo_without_widgets(<target>) makes that a build rule: a
# source of the target that includes a Qt Gui or Qt Widgets header fails the build, whichever
# form the include takes (<QWidget>, <QtWidgets/QWidget>, <QtGui>).
get_target_property(MERVO_QT_WIDGETS_INCLUDES Qt6::Widgets INTERFACE_INCLUDE_DIRECTORIES)
get_target_property(MERVO_QT_GUI_INCLUDES Qt6::Gui INTERFACE_INCLUDE_DIRECTORIES)
set(MERVO_LAYER_RULE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/check_no_widgets.cmake)

function(mervo_without_widgets target)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(files)
    foreach(source ${sources})
        if(NOT IS_ABSOLUTE ${source})
            set(source ${source_dir}/${source})
        endif()
        list(APPEND files ${source})
    endforeach()
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.no_widgets.stamp)
    string(REPLACE ";" "|" file_list "${files}")
    string(REPLACE ";" "|" include_dirs "${MERVO_QT_WIDGETS_INCLUDES};${MERVO_QT_GUI_INCLUDES}")
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} "-DFILES=${file_list}" "-DQT_DIRS=${include_dirs}" "-DTARGET=${target}"
                -P ${MERVO_LAYER_RULE_SCRIPT}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${files} ${MERVO_LAYER_RULE_SCRIPT}
        COMMENT "Checking that ${target} includes no widget header"
        VERBATIM)
    add_custom_target(${target}_layer_rule DEPENDS ${stamp})
    add_dependencies(${target} ${target}_layer_rule)
endfunction()
