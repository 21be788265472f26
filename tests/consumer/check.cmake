# Installs the built library into a scratch prefix, builds tests/consumer
# against it with find_package(zt), and runs the result under Wine from the
# install tree's bin/ (so only what was installed is there to load).
set(prefix ${ZT_BINARY_DIR}/consumer/install)
set(build ${ZT_BINARY_DIR}/consumer/build)
file(REMOVE_RECURSE ${prefix} ${build})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}")
  endif()
endfunction()

run(${CMAKE_COMMAND} --install ${ZT_BINARY_DIR} --prefix ${prefix})
run(${CMAKE_COMMAND} -S ${ZT_SOURCE_DIR}/tests/consumer -B ${build} -G ${CMAKE_GENERATOR}
    -DCMAKE_TOOLCHAIN_FILE=${ZT_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake
    -DCMAKE_PREFIX_PATH=${prefix})
run(${CMAKE_COMMAND} --build ${build})
file(COPY ${build}/consumer.exe DESTINATION ${prefix}/bin)
set(ENV{ZT_WINE_DIR} ${ZT_WINE_DIR})
run(${ZT_SOURCE_DIR}/tools/wine-run ${prefix}/bin/consumer.exe)
