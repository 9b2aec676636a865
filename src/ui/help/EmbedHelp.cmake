# Writes OUTPUT, a C++ source holding every HELP_DIR/*.html page as a string,
# so the program carries its help and both front ends read the same text.
file(GLOB pages ${HELP_DIR}/*.html)
list(SORT pages)
set(body "")
foreach(page IN LISTS pages)
  get_filename_component(name ${page} NAME)
  file(READ ${page} html)
  string(FIND "${html}" ")korvhelp\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${page} holds the raw string delimiter )korvhelp\"")
  endif()
  string(APPEND body "    {\"${name}\", R\"korvhelp(${html})korvhelp\"},\n")
endforeach()
file(WRITE ${OUTPUT}.tmp
"// Generated from src/ui/help/*.html by EmbedHelp.cmake; do not edit.\n"
"#include \"ui/Help.h\"\n\n"
"std::span<const SHelpPage> EmbeddedHelpPages() {\n"
"    static const SHelpPage pages[] = {\n${body}    };\n"
"    return pages;\n"
"}\n")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
