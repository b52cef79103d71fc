# Gatebreaker: `make play` runs the game, `make test` builds and passes every test.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Play starts in the main menu, as a player's game does; PLAY_ARGS="--scene Z01A01" goes
# straight into an area (the saved progress is loaded first).
PLAY_ARGS ?=

.PHONY: play test build dev bench fuzz check-content deps format clean

deps:
	@scripts/install-deps

build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

dev: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)

# Tests run on the sanitizer build; the content check is one of the ctest cases.
test: dev
	ctest --preset dev -j $(JOBS)

play: build
	@scripts/play $(PLAY_ARGS)

bench: build
	@for b in build/bin/bench_*; do echo "== $$b"; $$b || exit 1; done

# The save-file reader under libFuzzer for FUZZ_SECONDS (default 60), seeded with the samples;
# what it finds goes to build-fuzz/corpus, never into the samples.
FUZZ_SECONDS ?= 60
fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	mkdir -p build-fuzz/corpus
	build-fuzz/bin/nrbf_fuzz -max_total_time=$(FUZZ_SECONDS) build-fuzz/corpus tests/data/save

check-content: build
	build/bin/gatebreaker --check-content

format:
	find src tests bench tools -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build build-dev build-fuzz
