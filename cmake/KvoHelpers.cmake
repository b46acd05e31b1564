# Libraries and test binaries are made from every source file of their
# folder, so adding a file needs no CMake edit.

# kvo_library(<name> [QT] [LIBS <lib>...])
# A static library of every *.cpp in the calling folder.
function(kvo_library name)
  cmake_parse_arguments(ARG "QT" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # A folder whose sources are still to come.
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  # Headers are listed too, so that moc finds every Q_OBJECT class.
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${sources} ${headers})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PUBLIC Qt6::Widgets Qt6::SerialPort Qt6::PrintSupport)
  endif()
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# kvo_tests(<name> [QT] [LIBS <lib>...])
# One GoogleTest binary of every *.cpp in the calling folder. QT test
# binaries get a main that creates a QApplication on the offscreen platform.
function(kvo_tests name)
  cmake_parse_arguments(ARG "QT" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${sources} ${headers})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    KVO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    KVO_BINARY_DIR="${PROJECT_BINARY_DIR}"
    KVO_FAKEBIN_DIR="${PROJECT_BINARY_DIR}/tests/fakebin")
  set(env "")
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE kvo_qt_test_main Qt6::Test)
    set(env "QT_QPA_PLATFORM=offscreen")
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "${env}" TIMEOUT 120
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
