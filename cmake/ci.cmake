# The CI build's settings, preloaded with `cmake -C` by scripts/run-tests.sh --ci into both its
# builds (the program alone, then everything), so that the second takes the first's objects from
# ccache. Warnings are errors; debug information is line tables only, enough for a backtrace and
# about two thirds of the compile time of full information.
set(QUORVEX_WERROR ON CACHE BOOL "")
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O2 -g1 -DNDEBUG" CACHE STRING "")
set(CMAKE_CXX_COMPILER_LAUNCHER ccache CACHE STRING "")
# gold links the hundred-odd test programs in well under half the time of the default linker.
# The engine libraries keep the default one: gold leaves a function's local static exported
# past their version script.
set(CMAKE_EXE_LINKER_FLAGS "-fuse-ld=gold" CACHE STRING "")
