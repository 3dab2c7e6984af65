# Helpers that keep each module's CMakeLists short: a module is a folder whose
# sources are all its .cpp files; a test folder is one GoogleTest executable.

# carpark_module(<target> <folder> [DEPS targets...])
function(carpark_module target folder)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp")
  if(NOT sources)
    # A module that has no code yet still links: give it an empty unit.
    set(placeholder "${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp")
    if(NOT EXISTS "${placeholder}")
      file(WRITE "${placeholder}" "// no sources yet\n")
    endif()
    set(sources "${placeholder}")
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${target} PUBLIC ${M_DEPS} PRIVATE carpark_warnings)
endfunction()

# carpark_tests(<target> <folder> [DEPS targets...]): every .cpp in the folder
# makes one test executable, registered with CTest test by test.
function(carpark_tests target folder)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  carpark_link(${target} ${T_DEPS})
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock carpark_warnings)
  target_compile_definitions(${target} PRIVATE CARPARK_ASSET_DIR="${CARPARK_ASSET_DIR}")
  # Some tests replace the global operator new to count allocations.
  target_compile_options(${target} PRIVATE -Wno-mismatched-new-delete)
  # One variable per property: a list in ENVIRONMENT does not survive test
  # discovery (its second entry became a property name of its own).
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen" ENVIRONMENT_MODIFICATION "SDL_AUDIODRIVER=set:dummy")
endfunction()

# carpark_link(<executable> libs...): links the libraries; the game library is
# linked whole, because its classes register themselves for the data files
# from static initialisers that nothing else references.
function(carpark_link target)
  foreach(lib ${ARGN})
    if(lib STREQUAL "game")
      target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,game>")
    else()
      target_link_libraries(${target} PRIVATE ${lib})
    endif()
  endforeach()
endfunction()
