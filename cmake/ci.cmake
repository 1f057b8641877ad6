# The CI build's settings, preloaded with `cmake -C` by scripts/run-tests.sh --ci into both its
# builds (the program alone, then everything), so that the second takes the first's objects from
# ccache. Warnings are errors; debug information is line tables only, enough for a backtrace and
# about two thirds of the compile time of full information.
set(QUORVEX_WERROR ON CACHE BOOL "")
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O2 -g1 -DNDEBUG" CACHE STRING "")
set(CMAKE_CXX_COMPILER_LAUNCHER ccache CACHE STRING "")
