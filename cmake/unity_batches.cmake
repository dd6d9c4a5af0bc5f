# Unity batches: CMake compiles a target's sources a few at a time as one file each, so the
# templates every source instantiates (the JSON library, the content registry, GoogleTest's
# matchers) are compiled and optimised once a batch instead of once a file. That roughly
# halves a clean build; a one-file change recompiles its batch, which is why the batches stay
# small. FG_UNITY_BUILD=OFF compiles every file on its own again.
#
# fg_unity_batches(TARGET SIZE [ALONE file...]): up to SIZE files of one folder a batch. The
# files named after ALONE keep a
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
  # Batches never cross a folder: a file added in one folder reshuffles only that folder's
  # batches, so it cannot bring two strangers from elsewhere into one translation unit.
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  if(ARG_ALONE)
    set_source_files_properties(${ARG_ALONE} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  list(SORT sources)
  set(alone "")
  foreach(file IN LISTS ARG_ALONE)
    get_filename_component(file "${file}" ABSOLUTE BASE_DIR "${source_dir}")
    list(APPEND alone "${file}")
  endforeach()
  foreach(file IN LISTS sources)
    get_filename_component(path "${file}" ABSOLUTE BASE_DIR "${source_dir}")
    if(NOT path MATCHES "\\.cpp$" OR path IN_LIST alone)
      continue()
    endif()
    get_filename_component(folder "${path}" DIRECTORY)
    string(MAKE_C_IDENTIFIER "${folder}" key)
    if(NOT DEFINED count_${key})
      set(count_${key} 0)
    endif()
    math(EXPR batch "${count_${key}} / ${size}")
    math(EXPR count_${key} "${count_${key}} + 1")
    file(RELATIVE_PATH group "${CMAKE_SOURCE_DIR}" "${folder}")
    string(MAKE_C_IDENTIFIER "${group}_${batch}" group)
    set_source_files_properties(${file} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${group})
  endforeach()
endfunction()
