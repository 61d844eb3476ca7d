cmake_minimum_required(VERSION 3.20)
# The Makefile installs clang and its libFuzzer runtime: the clang build and
# the fuzz run need the compiler, the fuzz run the runtime too, and a bare
# machine has neither. The runtime must be the one that goes with whatever
# clang the release installs, so neither may name an LLVM release of its own
# ("libclang-rt-14-dev" breaks on a release whose clang is 16).
file(STRINGS ${MAKEFILE} lines REGEX "^FUZZ_PACKAGES[ \t]*:=")
if(NOT lines)
    message(FATAL_ERROR "No FUZZ_PACKAGES line in ${MAKEFILE}")
endif()
string(REGEX REPLACE "^FUZZ_PACKAGES[ \t]*:=" "" packages "${lines}")
string(STRIP "${packages}" packages)
separate_arguments(packages UNIX_COMMAND "${packages}")
foreach(package IN LISTS packages)
    if(package MATCHES "-[0-9]+(-|$)")
        message(FATAL_ERROR "${package} names one LLVM release; name the release's default package")
    endif()
endforeach()
if(NOT "clang" IN_LIST packages)
    message(FATAL_ERROR "The compiler (clang) is not installed for the clang build and the fuzz run")
endif()
if(NOT "libclang-rt-dev" IN_LIST packages)
    message(FATAL_ERROR "The libFuzzer runtime (libclang-rt-dev) is not installed with clang")
endif()
message(STATUS "Toolchain packages follow the release: ${packages}")
