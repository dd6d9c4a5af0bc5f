# Unity batches: CMake compiles a target's sources a few at a time as one file each, so the
# templates every source instantiates (the JSON library, the content registry, GoogleTest's
# matchers) are compiled and optimised once a batch instead of once a file. That roughly
# halves a clean build; a one-file change recompiles its batch, which is why the batches stay
# small. FG_UNITY_BUILD=OFF compiles every file on its own again.
#
# fg_unity_batches(TARGET SIZE [ALONE file...]): the files named after ALONE keep a
# translation unit of their own because they clash with a neighbour in a batch: two helpers of
# the same name in anonymous namespaces, or a `using namespace` that makes a name ambiguous.
# A file that fails to build only in unity batches ("redefinition of", "is ambiguous") joins
# its target's ALONE list.
option(FG_UNITY_BUILD "Compile the game and the tests in unity batches" ${FG_DESKTOP_DEFAULT})

function(fg_unity_batches target size)
  cmake_parse_arguments(ARG "" "" "ALONE" ${ARGN})
  if(NOT FG_UNITY_BUILD)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${size})
  if(ARG_ALONE)
    set_source_files_properties(${ARG_ALONE} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()
