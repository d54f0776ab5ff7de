# Removes the static registration object that rcc appends to its output.
file(READ "${IN}" content)
string(REGEX REPLACE "namespace {[ \r\n]+struct initializer {.*} dummy;[ \r\n]*}" "" content "${content}")
if(content MATCHES "struct initializer")
    message(FATAL_ERROR "could not remove the rcc initializer from ${IN}")
endif()
file(WRITE "${OUT}" "${content}")
