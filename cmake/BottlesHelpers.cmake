# folder_library(NAME [RECURSIVE] DEPS...): a static library of every .cpp in the current
# folder; with RECURSIVE, of every .cpp in the current folder and the folders below it (a folder
# kept in rooms that is still one library).
function(folder_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "RECURSIVE" "" "")
  if(arg_RECURSIVE)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  if(arg_UNPARSED_ARGUMENTS)
    target_link_libraries(${name} PUBLIC ${arg_UNPARSED_ARGUMENTS})
  endif()
endfunction()

# folder_test(NAME DEPS...): one test executable of every *_test.cpp in the current folder.
function(folder_test name)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    BOTTLES_ASSET_DIR="${BOTTLES_ASSET_DIR}"
    BOTTLES_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    BOTTLES_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
endfunction()
