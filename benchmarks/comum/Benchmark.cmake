# What every benchmark program built against a Quellox build folder needs, included after its
# project(): C++20, Qt, the quellox_core library of the folder QUELLOX_BUILD (comum/constroi.sh
# names it), and the Firebird client, whose API gives the plans and the write mode that QtSql does
# not (comum/motor.h).
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_AUTOMOC ON)
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Sql)
if(NOT QUELLOX_BUILD)
  message(FATAL_ERROR "QUELLOX_BUILD must name a Quellox build folder")
endif()
find_library(QUELLOX_CORE quellox_core PATHS ${QUELLOX_BUILD}/src NO_DEFAULT_PATH REQUIRED)
find_library(FBCLIENT_LIB fbclient REQUIRED)
set(QUELLOX_FONTES ${CMAKE_CURRENT_LIST_DIR}/../../src)

# quellox_benchmark(program source...): the program, linked to the library and run from the build
# folder against it.
function(quellox_benchmark programa)
  add_executable(${programa} ${ARGN})
  target_include_directories(${programa} PRIVATE ${QUELLOX_FONTES})
  target_link_libraries(${programa} PRIVATE ${QUELLOX_CORE} ${FBCLIENT_LIB} Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql)
  set_target_properties(${programa} PROPERTIES BUILD_RPATH ${QUELLOX_BUILD}/src)
endfunction()
