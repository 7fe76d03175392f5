# One place for the warning set so plugin code, the simulated game and the tests agree.
add_library(tavrune_warnings INTERFACE)
if(MSVC)
  target_compile_options(tavrune_warnings INTERFACE /W4 /permissive-)
else()
  target_compile_options(tavrune_warnings INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
endif()
