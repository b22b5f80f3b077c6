# WebAssembly programs of the model and the arena painter, the same sources
# as the Windows program's, built with clang and wasi-libc.
find_program(WASM_CXX clang++-14)
set(WASM_FLAGS --target=wasm32-wasi --sysroot=/usr -O2 -std=c++17 -fno-exceptions -Wall -Wextra
    -I${PROJECT_SOURCE_DIR}/web -I${PROJECT_SOURCE_DIR} -Wl,--strip-all)
set(WASM_MODEL display/layout.cpp display/view_painter.cpp sim/motion.cpp sim/trace_store.cpp
    sim/status_text.cpp program/program_store.cpp program/paths.cpp sim/run.cpp ui/typed_value.cpp app/routing.cpp
    web/gdi.cpp)
list(TRANSFORM WASM_MODEL PREPEND ${PROJECT_SOURCE_DIR}/)
file(GLOB WASM_HEADERS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/display/*.h ${PROJECT_SOURCE_DIR}/sim/*.h
     ${PROJECT_SOURCE_DIR}/program/*.h ${PROJECT_SOURCE_DIR}/trail/*.h
     ${PROJECT_SOURCE_DIR}/ui/typed_value.h ${PROJECT_SOURCE_DIR}/app/routing.h ${PROJECT_SOURCE_DIR}/web/*.h)

# wasm_program(OUTPUT FLAGS... SOURCES...): a WebAssembly module of the model
# and the given sources; the flags are clang's (they start with a dash).
function(wasm_program output)
  if(NOT WASM_CXX)
    message(FATAL_ERROR "clang++-14 for WebAssembly is missing (tools/setup.sh installs it)")
  endif()
  set(sources ${ARGN})
  list(FILTER sources EXCLUDE REGEX "^-")
  add_custom_command(OUTPUT ${output}
    COMMAND ${WASM_CXX} ${WASM_FLAGS} ${ARGN} ${WASM_MODEL} -o ${output}
    DEPENDS ${WASM_MODEL} ${WASM_HEADERS} ${sources}
    COMMAND_EXPAND_LISTS VERBATIM)
endfunction()
