# SPDX-FileCopyrightText: 2026 The Tabulix developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Read by cpack before it packs. Every file in the package carries the time
# of the last commit instead of the time of the build, as Debian's own builds
# do, so that two builds of one commit give the same package, wherever and
# whenever they ran: SOURCE_DATE_EPOCH when the builder sets it, otherwise
# the commit's date.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C "${CPACK_TABULIX_SOURCE_DIR}" log -1 --format=%ct
    OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE git_failed ERROR_QUIET)
  if(git_failed OR commit_time STREQUAL "")
    message(WARNING "No SOURCE_DATE_EPOCH and no git history: the package's files carry today's time.")
  else()
    set(ENV{SOURCE_DATE_EPOCH} "${commit_time}")
  endif()
endif()
