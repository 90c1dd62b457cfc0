# The two commands of the README, and the benchmarks.
MAKEFLAGS += --no-print-directory
JOBS ?= $(shell nproc)

.PHONY: deps test run bench build-dev build-release clean

deps:
	@tools/install-deps

build-dev: deps
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS)

build-release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

test: build-dev
	@ctest --preset dev -j $(JOBS)

# The game and its assets only: the benchmarks are built by `make bench` (and by CI's release build).
run: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target ember-vigil game_assets
	@build/release/bin/ember-vigil

bench: build-release
	@set -e; for b in build/release/bin/*_bench; do [ -x "$$b" ] || continue; echo "== $$b"; "$$b"; done

clean:
	rm -rf build
