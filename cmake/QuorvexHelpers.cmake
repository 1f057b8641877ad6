# Helpers shared by every folder of the build.

set(QUORVEX_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

# quorvex_add_engine(<Name>
#     ENTRY <source with the exported entry point>
#     [SOURCES <calculation sources>]
#     [LIBS <further libraries of the calculation>]
#     [OUTPUT_DIRECTORY <folder>])
#
# Makes the static calculation library <Name>_calculo (when SOURCES are given) and the
# shared library lib<Name>.so, placed in the program folder unless OUTPUT_DIRECTORY says
# otherwise. The shared library carries its own static copies of engines_common and
# engines_runtime and exports exactly one symbol, its entry point <Name>: everything is
# compiled with hidden visibility, the entry point is marked default by
# QUORVEX_ENGINE_EXPORT, and a version script makes every other symbol local. A CTest
# test checks the exported symbols with nm. An engine made in the program folder joins the
# engine list (the QUORVEX_MOTORES global property), which the digest list motores.sha256 and
# the workbench's dependencies are made from, and the program folder's parts (see
# quorvex_add_program_part): no other list names it. Targets that need every engine built
# depend on quorvex_huellas.
function(quorvex_add_engine name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "ENTRY;OUTPUT_DIRECTORY" "SOURCES;LIBS")
  if(NOT ARG_ENTRY)
    message(FATAL_ERROR "quorvex_add_engine(${name}): ENTRY is required")
  endif()
  if(NOT ARG_OUTPUT_DIRECTORY)
    set(ARG_OUTPUT_DIRECTORY ${QUORVEX_PROGRAM_DIR})
  endif()

  set(calc_libs engines_common engines_runtime engines_intercambio ${ARG_LIBS})
  if(ARG_SOURCES)
    add_library(${name}_calculo STATIC ${ARG_SOURCES})
    set_target_properties(${name}_calculo PROPERTIES
      POSITION_INDEPENDENT_CODE ON
      CXX_VISIBILITY_PRESET hidden
      VISIBILITY_INLINES_HIDDEN ON)
    target_include_directories(${name}_calculo PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name}_calculo PUBLIC ${calc_libs})
    set(calc_libs ${name}_calculo)
  endif()

  set(version_script ${CMAKE_CURRENT_BINARY_DIR}/${name}.map)
  file(WRITE ${version_script} "{ global: ${name}; local: *; };\n")

  add_library(${name} SHARED ${ARG_ENTRY})
  set_target_properties(${name} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIRECTORY}
    LINK_DEPENDS ${version_script})
  target_link_libraries(${name} PRIVATE ${calc_libs})
  target_link_options(${name} PRIVATE "LINKER:--version-script=${version_script}")
  # Every symbol resolved at link time, except in the checked build: clang's sanitizer runtime
  # lives in the program that loads the library, so its entry points stay open there.
  if(NOT QUORVEX_FUZZ)
    target_link_options(${name} PRIVATE "LINKER:--no-undefined")
  endif()

  if(BUILD_TESTING)
    add_test(NAME ${name}.exporta_un_simbolo
      COMMAND ${CMAKE_COMMAND} -DLIBRARY=$<TARGET_FILE:${name}> -DSYMBOL=${name}
              -P ${QUORVEX_CMAKE_DIR}/CheckExports.cmake)
    set_tests_properties(${name}.exporta_un_simbolo PROPERTIES TIMEOUT 60)
  endif()

  if(ARG_OUTPUT_DIRECTORY STREQUAL QUORVEX_PROGRAM_DIR)
    set_property(GLOBAL APPEND PROPERTY QUORVEX_MOTORES ${name})
    quorvex_add_program_part(${name})
  endif()
endfunction()

# quorvex_add_program_part(<target>...)
#
# Marks targets as parts of the program folder (the workbench, the engine libraries, the
# runner, the shipped resources and tables, the digest list): the QUORVEX_PROGRAMA global
# property, which quorvex_add_program_target() turns into the quorvex_programa target.
function(quorvex_add_program_part)
  set_property(GLOBAL APPEND PROPERTY QUORVEX_PROGRAMA ${ARGN})
endfunction()

# quorvex_add_engine_digests()
#
# Records the digest of every engine made so far by quorvex_add_engine in
# <program folder>/motores.sha256, the list the workbench's loader checks a library
# against, remade whenever a library changes (target quorvex_huellas, built by default, a
# part of the program folder, and built after every engine). Called once, after the last
# engine.
function(quorvex_add_engine_digests)
  get_property(motores GLOBAL PROPERTY QUORVEX_MOTORES)
  set(huellas ${QUORVEX_PROGRAM_DIR}/motores.sha256)
  set(bibliotecas "")
  foreach(motor IN LISTS motores)
    list(APPEND bibliotecas $<TARGET_FILE:${motor}>)
  endforeach()
  list(JOIN bibliotecas "|" bibliotecas_unidas)
  add_custom_command(
    OUTPUT ${huellas}
    COMMAND ${CMAKE_COMMAND} -DSALIDA=${huellas} "-DBIBLIOTECAS=${bibliotecas_unidas}"
            -P ${QUORVEX_CMAKE_DIR}/HuellasMotores.cmake
    DEPENDS ${motores} ${bibliotecas} ${QUORVEX_CMAKE_DIR}/HuellasMotores.cmake
    COMMENT "Recording the engine libraries' digests"
    VERBATIM)
  add_custom_target(quorvex_huellas ALL DEPENDS ${huellas})
  quorvex_add_program_part(quorvex_huellas)
endfunction()

# quorvex_add_program_target()
#
# The target quorvex_programa: everything the program folder needs and nothing else (what
# the run command and the program-only build make), from the parts marked so far by
# quorvex_add_program_part. Called once, after the last part.
function(quorvex_add_program_target)
  get_property(partes GLOBAL PROPERTY QUORVEX_PROGRAMA)
  add_custom_target(quorvex_programa)
  add_dependencies(quorvex_programa ${partes})
endfunction()

# quorvex_add_test(<name> SOURCES <sources> [LIBS <libraries>] [GUI])
#
# One GoogleTest program per module. GUI tests get a main() that creates a QApplication
# on the offscreen platform (unless QT_QPA_PLATFORM is already set).
function(quorvex_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "GUI" "" "SOURCES;LIBS")
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  target_compile_definitions(${name} PRIVATE
    QUORVEX_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QUORVEX_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    QUORVEX_PROGRAM_DIR="${QUORVEX_PROGRAM_DIR}")
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE quorvex_gui_test_main Qt6::Widgets Qt6::Test)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 120)
endfunction()
