# Runs cmake/CheckLayers.cmake on a made-up source tree: every way of naming
# a higher layer's header is refused, and the allowed ways pass.
set(tree ${BINARY_DIR}/layer-check-tree)
file(REMOVE_RECURSE ${tree})

function(source path text)
    file(WRITE ${tree}/${path} "${text}\n")
endfunction()

source(core/Quoted.cpp "#include \"editor/X.h\"")
source(core/Angled.cpp "#include <editor/X.h>")
source(core/Relative.h "#include \"../editor/X.h\"")
source(core/sub/Deeper.cpp "  #  include \"../../listcontrol/X.h\"")
source(platform/Dotted.cpp "#include \"./../listcontrol/X.h\"")
source(project/Fine.cpp "#include \"core/Y.h\"\n#include <core/Y.h>\n#include \"../core/Y.h\"\n#include \"Own.h\"\n#include <QString>\n#include \"../../elsewhere/editor/Z.h\"")
source(app/Fine.cpp "#include \"bays/X.h\"\n#include <editor/X.h>")

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CHECK}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
    message(FATAL_ERROR "the upward includes passed the check:\n${output}")
endif()
foreach(refused core/Quoted.cpp core/Angled.cpp core/Relative.h core/sub/Deeper.cpp platform/Dotted.cpp)
    string(FIND "${output}" "  ${refused}:" at)
    if(at LESS 0)
        message(FATAL_ERROR "${refused} was not refused:\n${output}")
    endif()
endforeach()
foreach(allowed project/Fine.cpp app/Fine.cpp)
    string(FIND "${output}" "${allowed}" at)
    if(NOT at LESS 0)
        message(FATAL_ERROR "${allowed} was refused:\n${output}")
    endif()
endforeach()

file(REMOVE_RECURSE ${tree}/core ${tree}/platform)
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CHECK}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "allowed includes were refused:\n${output}")
endif()
file(REMOVE_RECURSE ${tree})
