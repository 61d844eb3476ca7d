# Include roots that expose one folder each. A layer's headers are included
# by layer, "core/FileWriter.h"; putting all of src/ on the include path would
# let any file reach any layer's headers. Instead each layer has a root of
# its own in the build tree, holding nothing but a link named after the layer
# to the layer's folder. A library puts its own root on its include path and
# gets the roots of the layers below it through the libraries it links, so a
# header of a higher layer does not even resolve. The tests' fixtures have
# roots the same way.

set(OMBIX_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include-roots)
get_filename_component(OMBIX_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# Makes the root <OMBIX_INCLUDE_ROOTS>/<root> hold a link <name> to <folder>,
# and returns the root's path in <out>.
function(ombix_include_root out root name folder)
    set(dir ${OMBIX_INCLUDE_ROOTS}/${root})
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${folder} ${dir}/${name} SYMBOLIC RESULT failed)
    if(failed)
        message(FATAL_ERROR "Cannot link ${dir}/${name} to ${folder}: ${failed}")
    endif()
    set(${out} ${dir} PARENT_SCOPE)
endfunction()

# The include root of one layer of src/: it exposes that layer alone.
function(ombix_layer_root out layer)
    ombix_include_root(dir src-${layer} ${layer} ${OMBIX_SOURCE_ROOT}/src/${layer})
    set(${out} ${dir} PARENT_SCOPE)
endfunction()
