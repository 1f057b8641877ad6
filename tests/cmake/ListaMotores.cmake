# Configures the scratch project FUENTE in BINARIO, builds its program folder alone, and
# checks that the folder holds every engine's library and its digest, and nothing else.
file(REMOVE_RECURSE "${BINARIO}")
execute_process(COMMAND ${CMAKE_COMMAND} -S "${FUENTE}" -B "${BINARIO}" -G "${GENERADOR}"
                        -DCMAKE_CXX_COMPILER=${COMPILADOR} -DAYUDAS=${AYUDAS}
                RESULT_VARIABLE estado OUTPUT_VARIABLE salida ERROR_VARIABLE salida)
if(NOT estado EQUAL 0)
  message(FATAL_ERROR "configuring the scratch project failed:\n${salida}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build "${BINARIO}" --target quorvex_programa
                RESULT_VARIABLE estado OUTPUT_VARIABLE salida ERROR_VARIABLE salida)
if(NOT estado EQUAL 0)
  message(FATAL_ERROR "building quorvex_programa failed:\n${salida}")
endif()

set(carpeta "${BINARIO}/bin")
set(esperado "")
foreach(motor Primero Sexto)
  set(biblioteca "${carpeta}/lib${motor}.so")
  if(NOT EXISTS "${biblioteca}")
    message(FATAL_ERROR "the program-only build did not make lib${motor}.so")
  endif()
  file(SHA256 "${biblioteca}" huella)
  string(APPEND esperado "${huella}  lib${motor}.so\n")
endforeach()
file(READ "${carpeta}/motores.sha256" huellas)
if(NOT huellas STREQUAL esperado)
  message(FATAL_ERROR "motores.sha256 is\n${huellas}\nexpected\n${esperado}")
endif()
if(EXISTS "${BINARIO}/sondas/libSonda.so")
  message(FATAL_ERROR "the program-only build made an engine that is no part of the program folder")
endif()
file(REMOVE_RECURSE "${BINARIO}")
