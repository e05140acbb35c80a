# Turns a word list with one word a line (Debian's wamerican) into the program's main dictionary:
# the same words, one a line, with CR LF line ends. Possessive forms ("house's") stay: the spell
# check keeps apostrophes inside a word, so without them every possessive would be reported.
#   cmake -DSOURCE=/usr/share/dict/american-english -DTARGET=out.dict [-DCOPY=second.dict] -P make-dictionary.cmake
if(NOT SOURCE OR NOT TARGET)
  message(FATAL_ERROR "make-dictionary: SOURCE and TARGET are required")
endif()
if(NOT EXISTS "${SOURCE}")
  message(FATAL_ERROR "make-dictionary: word list ${SOURCE} is missing (Debian package wamerican, see scripts/install-deps)")
endif()

file(READ "${SOURCE}" text)
string(REPLACE "\r" "" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
# Written beside the target and renamed, so an interrupted build leaves no half dictionary.
file(WRITE "${TARGET}.tmp" "${text}")
file(RENAME "${TARGET}.tmp" "${TARGET}")
if(COPY)
  file(COPY_FILE "${TARGET}" "${COPY}")
endif()
