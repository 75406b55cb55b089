# SPDX-FileCopyrightText: 2026 The Tabulix developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# For those who have make: the same commands as ./tabulix.sh.
.PHONY: run test quick lint assets bench install uninstall package
run:
	./tabulix.sh run
test:
	./tabulix.sh test
quick:
	./tabulix.sh test --quick
lint:
	./tabulix.sh lint
assets:
	./tabulix.sh assets
bench:
	./tabulix.sh bench
# make install PREFIX=/usr and make uninstall PREFIX=/usr; /usr/local when no
# PREFIX is given.
PREFIX ?= /usr/local
install:
	./tabulix.sh install "$(PREFIX)"
uninstall:
	./tabulix.sh uninstall "$(PREFIX)"
package:
	./tabulix.sh package
