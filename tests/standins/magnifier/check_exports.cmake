# Checks that LIBRARY exports exactly the names in EXPECTED, undecorated (run by the build).
execute_process(COMMAND ${OBJDUMP} -p ${LIBRARY} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "cannot read the exports of ${LIBRARY}")
endif()
# The name table runs from the line "[Ordinal/Name Pointer] Table" to the next blank line; each
# row starts with "[ordinal]" and ends with the name. Binutils 2.40 (Debian 12) prints
# "[   0] MagInitialize", binutils 2.44 (Debian 13) "[   0] +base[   1] 0000 MagInitialize".
string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table[^\n]*\n([^\n]+\n)*" table "${dump}")
string(REGEX MATCHALL "\\[ *[0-9]+\\][^\n]+" rows "${table}")
set(names "")
foreach(row IN LISTS rows)
    string(STRIP "${row}" row)
    string(REGEX REPLACE "^.*[ \t]" "" name "${row}")
    list(APPEND names "${name}")
endforeach()
list(SORT names)
set(expected ${EXPECTED})
list(SORT expected)
if(NOT names STREQUAL expected)
    message(FATAL_ERROR "${LIBRARY} exports [${names}], expected [${expected}]")
endif()
