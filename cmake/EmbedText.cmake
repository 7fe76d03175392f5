# Writes text files into a C++ source as string constants, so that the plugin carries them without a
# file beside it. Run as a script:
#   cmake -DOUTPUT=<file.cpp> -DHEADER=<include> -DNAMESPACE=<ns> -DFOLDER=<dir> -DENTRIES="Name=file|Name=file"
#         -P EmbedText.cmake
# Each name becomes a std::string_view over its file's bytes. Every byte is written as a hexadecimal
# escape, so no character of the text needs escaping of its own.
set(text "// Generated from the files in assets/ by cmake/EmbedText.cmake: edit those instead.\n")
string(APPEND text "#include \"${HEADER}\"\n\nnamespace ${NAMESPACE} {\n")
string(REPLACE "|" ";" entries "${ENTRIES}")
foreach(entry IN LISTS entries)
  string(REPLACE "=" ";" pair "${entry}")
  list(GET pair 0 name)
  list(GET pair 1 file)
  file(READ "${FOLDER}/${file}" bytes HEX)
  string(LENGTH "${bytes}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" bytes "${bytes}")
  # 32 bytes to a line, each line one literal of the concatenation (CMake's expressions have no
  # counted repetition).
  string(REPEAT "\\\\x[0-9a-f][0-9a-f]" 32 line)
  string(REGEX REPLACE "(${line})" "\\1\"\n    \"" bytes "${bytes}")
  string(APPEND text "\n// ${file}\nconst std::string_view ${name}{\n    \"${bytes}\",\n    ${size}};\n")
endforeach()
string(APPEND text "\n}  // namespace ${NAMESPACE}\n")
file(WRITE "${OUTPUT}.new" "${text}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
