# Runs tests/setup/CheckToolchainPackages.cmake on made-up Makefiles: each
# fuzz package list that leaves a bare machine without clang or its runtime,
# or that names one LLVM release, is refused with its reason; the release's
# two default packages pass, in either order.
set(folder ${BINARY_DIR}/toolchain-check)
file(REMOVE_RECURSE ${folder})

# Checks a Makefile with the given FUZZ_PACKAGES line: refused with a message
# that holds `reason`, or passed when `reason` is empty.
function(expect name line reason)
    set(makefile ${folder}/${name}.mk)
    file(WRITE ${makefile} "PACKAGES := g++ make cmake\n${line}\n\nfuzz-deps: deps\n")
    execute_process(COMMAND ${CMAKE_COMMAND} -DMAKEFILE=${makefile} -P ${CHECK}
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(reason STREQUAL "")
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "${name} was refused:\n${output}")
        endif()
    elseif(result EQUAL 0)
        message(FATAL_ERROR "${name} passed the check:\n${output}")
    else()
        string(FIND "${output}" "${reason}" at)
        if(at LESS 0)
            message(FATAL_ERROR "${name} was refused without \"${reason}\":\n${output}")
        endif()
    endif()
endfunction()

expect(both "FUZZ_PACKAGES := clang libclang-rt-dev" "")
expect(both-reordered "FUZZ_PACKAGES:=  libclang-rt-dev\tclang " "")
expect(no-compiler "FUZZ_PACKAGES := libclang-rt-dev" "(clang)")
expect(no-runtime "FUZZ_PACKAGES := clang" "(libclang-rt-dev)")
expect(look-alike-compiler "FUZZ_PACKAGES := clang-tools libclang-rt-dev" "(clang)")
expect(versioned-runtime "FUZZ_PACKAGES := clang libclang-rt-14-dev" "libclang-rt-14-dev names one LLVM release")
expect(versioned-compiler "FUZZ_PACKAGES := clang-16 libclang-rt-dev" "clang-16 names one LLVM release")
expect(no-line "# FUZZ_PACKAGES := clang libclang-rt-dev" "No FUZZ_PACKAGES line")
file(REMOVE_RECURSE ${folder})
