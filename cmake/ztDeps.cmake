# cmake/ztDeps.cmake — zt's third-party C libraries as imported targets.
#
# The libraries are static mingw-w64 builds made by tools/deps from Debian's
# packages into one prefix (include/ + lib/) in a cache outside the repo;
# tools/deps prints that prefix as the last line of its output.
#
#   ZT_DEPS_PREFIX  (cache PATH) the prefix.  When empty and ZT_DEPS_AUTO is
#                   ON, tools/deps is run at every configure (instant once
#                   built) and its answer is used without being cached, so
#                   a change of Debian versions or of tools/deps is followed.
#   ZT_DEPS_AUTO    (option, ON) allow running tools/deps from CMake.
#   ZT_DEPS_HIDE_SYMBOLS (option, ON) add -Wl,--exclude-libs,<archive> to
#                   whatever links a dependency, so a DLL never re-exports
#                   zlib/libpng/libjpeg/libtiff/expat symbols (ld's
#                   auto-export would, for a DLL without any dllexport).
#
# Targets (STATIC IMPORTED, GLOBAL), with their link dependencies:
#   zt_dep::zlib
#   zt_dep::png    -> zt_dep::zlib
#   zt_dep::jpeg              (libjpeg-turbo, libjpeg 6b API)
#   zt_dep::tiff   -> zt_dep::jpeg zt_dep::zlib
#   zt_dep::expat             (INTERFACE compile definition XML_STATIC)
#
# Also sets ZT_DEPS_PREFIX_USED (the prefix in use) for the caller.
include_guard(GLOBAL)

set(ZT_DEPS_PREFIX "" CACHE PATH
  "Prefix of the static dependencies, as printed by tools/deps (empty: run tools/deps when ZT_DEPS_AUTO)")
option(ZT_DEPS_AUTO "Run tools/deps at configure time when ZT_DEPS_PREFIX is empty" ON)
option(ZT_DEPS_HIDE_SYMBOLS "Keep dependency symbols out of DLL export tables (--exclude-libs)" ON)

get_filename_component(_zt_deps_script "${CMAKE_CURRENT_LIST_DIR}/../tools/deps" ABSOLUTE)
set(_zt_deps_howto
  "Build the dependencies with\n  ${_zt_deps_script}\nand configure with\n  -DZT_DEPS_PREFIX=\"$(${_zt_deps_script} | tail -n 1)\"")

if(NOT ZT_DEPS_PREFIX STREQUAL "")
  set(_zt_deps_prefix "${ZT_DEPS_PREFIX}")
elseif(ZT_DEPS_AUTO)
  message(STATUS "ZT_DEPS_PREFIX is empty: running tools/deps (the first run builds the libraries)")
  # stderr (progress, build errors) goes straight to CMake's stderr.
  execute_process(
    COMMAND bash "${_zt_deps_script}"
    OUTPUT_VARIABLE _zt_deps_out
    RESULT_VARIABLE _zt_deps_rc)
  if(NOT _zt_deps_rc EQUAL 0)
    message(FATAL_ERROR "tools/deps failed (exit status ${_zt_deps_rc}); see its messages above.\n${_zt_deps_howto}")
  endif()
  string(STRIP "${_zt_deps_out}" _zt_deps_out)
  string(REGEX REPLACE "^.*\n" "" _zt_deps_prefix "${_zt_deps_out}")   # last line
  # Editing tools/deps (which changes the prefix) re-runs the configure.
  set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_zt_deps_script}")
else()
  message(FATAL_ERROR "ZT_DEPS_PREFIX is not set (and ZT_DEPS_AUTO is OFF).\n${_zt_deps_howto}")
endif()

# Check the whole prefix first, to report everything missing at once.
set(_zt_deps_missing "")
foreach(_f
    .stamp
    lib/libz.a lib/libpng16.a lib/libjpeg.a lib/libtiff.a lib/libexpat.a
    include/zlib.h include/png.h include/jpeglib.h include/tiffio.h include/expat.h)
  if(NOT EXISTS "${_zt_deps_prefix}/${_f}")
    list(APPEND _zt_deps_missing "${_f}")
  endif()
endforeach()
if(_zt_deps_missing)
  list(JOIN _zt_deps_missing ", " _zt_deps_missing)
  message(FATAL_ERROR
    "ZT_DEPS_PREFIX=\"${_zt_deps_prefix}\" is not a complete tools/deps prefix "
    "(missing: ${_zt_deps_missing}).\n${_zt_deps_howto}")
endif()

set(ZT_DEPS_PREFIX_USED "${_zt_deps_prefix}")
if(EXISTS "${_zt_deps_prefix}/versions.txt")
  file(STRINGS "${_zt_deps_prefix}/versions.txt" _zt_deps_versions REGEX "^source ")
  list(TRANSFORM _zt_deps_versions REPLACE "^source " "")
  list(JOIN _zt_deps_versions ", " _zt_deps_versions)
  message(STATUS "zt dependencies: ${_zt_deps_prefix} (${_zt_deps_versions})")
else()
  message(STATUS "zt dependencies: ${_zt_deps_prefix}")
endif()

# _zt_dep_import(<name> <archive> [<dependency target>...])
function(_zt_dep_import name archive)
  set(tgt zt_dep::${name})
  add_library(${tgt} STATIC IMPORTED GLOBAL)
  set_target_properties(${tgt} PROPERTIES
    IMPORTED_LOCATION "${_zt_deps_prefix}/lib/${archive}"
    IMPORTED_LINK_INTERFACE_LANGUAGES C
    # Imported include dirs are used as -isystem: no warnings from them.
    INTERFACE_INCLUDE_DIRECTORIES "${_zt_deps_prefix}/include")
  if(ARGN)
    set_property(TARGET ${tgt} PROPERTY INTERFACE_LINK_LIBRARIES ${ARGN})
  endif()
  if(ZT_DEPS_HIDE_SYMBOLS)
    set_property(TARGET ${tgt} PROPERTY INTERFACE_LINK_OPTIONS "LINKER:--exclude-libs,${archive}")
  endif()
endfunction()

if(NOT TARGET zt_dep::zlib)
  # Dependencies first, so each target names only targets that exist.
  _zt_dep_import(zlib libz.a)
  _zt_dep_import(jpeg libjpeg.a)
  _zt_dep_import(png libpng16.a zt_dep::zlib)
  _zt_dep_import(tiff libtiff.a zt_dep::jpeg zt_dep::zlib)
  _zt_dep_import(expat libexpat.a)
  # expat.h would otherwise be free to declare its API dllimport (it does
  # with MSVC extensions); the static library needs XML_STATIC at use time.
  set_property(TARGET zt_dep::expat PROPERTY INTERFACE_COMPILE_DEFINITIONS XML_STATIC)
endif()

unset(_zt_deps_out)
unset(_zt_deps_rc)
unset(_zt_deps_missing)
unset(_zt_deps_versions)
unset(_f)
