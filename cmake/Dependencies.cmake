# Header-only libraries come from the Debian packages. The cross build must not see /usr/include as a
# whole (its C library headers are Linux ones), so it gets a directory holding only links to them.
if(CMAKE_CROSSCOMPILING AND WIN32)
  set(TAVRUNE_HEADER_LINKS ${CMAKE_BINARY_DIR}/third-party-include)
  file(MAKE_DIRECTORY ${TAVRUNE_HEADER_LINKS})
  foreach(library glm nlohmann)
    if(NOT EXISTS ${TAVRUNE_HEADER_LINKS}/${library})
      file(CREATE_LINK /usr/include/${library} ${TAVRUNE_HEADER_LINKS}/${library} SYMBOLIC)
    endif()
  endforeach()
  add_library(tavrune_third_party INTERFACE)
  target_include_directories(tavrune_third_party SYSTEM INTERFACE ${TAVRUNE_HEADER_LINKS})
else()
  find_package(glm REQUIRED)
  find_package(nlohmann_json 3.9 REQUIRED)
  add_library(tavrune_third_party INTERFACE)
  target_link_libraries(tavrune_third_party INTERFACE glm::glm nlohmann_json::nlohmann_json)
endif()
# The game keeps its quaternions as w, x, y, z, and the plugin copies them to and from glm's whole;
# the extensions (gtx) hold the Euler-angle matrices and the vector rotations.
target_compile_definitions(tavrune_third_party INTERFACE GLM_FORCE_XYZW_ONLY GLM_FORCE_QUAT_DATA_WXYZ
                                                         GLM_ENABLE_EXPERIMENTAL)

if(TAVRUNE_TESTS)
  if(CMAKE_CROSSCOMPILING)
    # GoogleTest from Debian's source package, built for the target (it names its own GTest:: aliases).
    set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  else()
    find_package(GTest REQUIRED)
    find_package(benchmark REQUIRED)
  endif()
endif()

# Zydis judges our length decoder in the Linux tests and the fuzz target; the plugin never links it.
if((TAVRUNE_TESTS OR TAVRUNE_FUZZ) AND NOT WIN32)
  find_package(zydis REQUIRED)
endif()
