# The Debian packages carry the program's version: the top entry of CHANGELOG names
# VERSION (an epoch or a Debian revision around it aside).
file(STRINGS ${CHANGELOG} top LIMIT_COUNT 1)
if(NOT top MATCHES "^vantorel \\(([0-9]+:)?([^)-]+)(-[^)]*)?\\) ")
  message(FATAL_ERROR "the changelog's top entry names no version of vantorel: ${top}")
endif()
if(NOT CMAKE_MATCH_2 STREQUAL VERSION)
  message(FATAL_ERROR "debian/changelog names version ${CMAKE_MATCH_2}, project(VERSION) ${VERSION}")
endif()
