# SPDX-FileCopyrightText: 2026 The Tabulix developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Each folder of the game is a library that sees only its own headers and
# those of the libraries it links: every folder gets an include root of its
# own, a folder in the build that holds nothing but a link to it, named as
# the includes name it from the top of the tree ("platform/sound/Sound.h").
# A file that includes from a folder its library does not link, above it or
# beside it, fails to compile.
#
#   tabulix_library(NAME [LINKS target...] [PRIVATE_LINKS target...])
#
# makes the library NAME of the folder the calling CMakeLists.txt is in.
function(tabulix_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINKS;PRIVATE_LINKS")
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${PROJECT_BINARY_DIR}/include-roots/${name})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)

  add_library(${name} STATIC)
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${arg_LINKS} PRIVATE ${arg_PRIVATE_LINKS})
endfunction()
