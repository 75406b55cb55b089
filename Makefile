# For those who have make: the same commands as ./tabulix.sh.
.PHONY: run test assets
run:
	./tabulix.sh run
test:
	./tabulix.sh test
assets:
	./tabulix.sh assets
