# The sources of a folder for the system being built for. A file NAME_win32.cpp is the Windows
# twin of NAME.cpp: a Windows build takes the twin in place of NAME.cpp, any other build leaves
# every *_win32.cpp out. A twin without a NAME.cpp is Windows' own.
function(tp_platform_sources out dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB twins CONFIGURE_DEPENDS ${dir}/*_win32.cpp)
  if(twins)
    list(REMOVE_ITEM sources ${twins})
  endif()
  if(WIN32)
    foreach(twin ${twins})
      string(REGEX REPLACE "_win32\\.cpp$" ".cpp" posix ${twin})
      list(REMOVE_ITEM sources ${posix})
    endforeach()
    list(APPEND sources ${twins})
  endif()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()
