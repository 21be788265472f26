# The mingw run-time DLLs that zt.dll and every executable built with this
# compiler need at run time. They are copied beside zt.dll in the build tree
# and installed into bin/, so that bin/ can be copied to Windows as it is.
set(ZT_RUNTIME_DLLS)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT path OR NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "The compiler does not provide ${dll}")
  endif()
  get_filename_component(path "${path}" REALPATH)
  list(APPEND ZT_RUNTIME_DLLS "${path}")
endforeach()

file(MAKE_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
file(COPY ${ZT_RUNTIME_DLLS} DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
