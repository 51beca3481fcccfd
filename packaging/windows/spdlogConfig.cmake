# spdlog for the Windows cross build: Debian's spdlog and fmt headers, copied
# into the include/ folder of the prefix this file is installed in
# (lib/cmake/spdlog/), used header-only. The game asks for spdlog::spdlog as
# on Linux.
get_filename_component(_zarkovia_spdlog_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
if(NOT TARGET spdlog::spdlog)
  add_library(spdlog::spdlog INTERFACE IMPORTED)
  set_target_properties(spdlog::spdlog PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${_zarkovia_spdlog_prefix}/include"
    INTERFACE_COMPILE_DEFINITIONS "SPDLOG_HEADER_ONLY;SPDLOG_FMT_EXTERNAL;FMT_HEADER_ONLY")
endif()
unset(_zarkovia_spdlog_prefix)
set(spdlog_FOUND TRUE)
