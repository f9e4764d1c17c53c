# Every target of ours builds warning-free with these flags. Warnings stop the build only where we
# ask for it (our scripts and CI): a newer compiler's new warning must not break a user's build.
option(PICTOLY_WERROR "Treat compiler warnings as errors" OFF)

function(pictoly_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(PICTOLY_WERROR)
    target_compile_options(${target} PRIVATE -Werror -Wno-error=deprecated-declarations)
  endif()
endfunction()
