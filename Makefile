# Gatebreaker: `make play` runs the game, `make test` builds and passes every test.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Play starts in the main menu, as a player's game does; PLAY_ARGS="--scene Z01A01" goes
# straight into an area (the saved progress is loaded first).
PLAY_ARGS ?=

.PHONY: play test build deps-build dev bench fuzz soak campaign check-content check-format deps format install clean web-test web-bench check-android web web-serve

deps:
	@scripts/install-deps

# What the release build and its install need, without the tests' packages.
deps-build:
	@scripts/install-deps --build

build: deps-build
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

dev: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)

# Tests run on the sanitizer build; the content check is one of the ctest cases, and so is
# gb_tests run once as a whole. The code and the content must be laid out as `make format` does.
# Last, the web build is played in chromium as a phone (web-test).
test: dev
	@$(MAKE) --no-print-directory check-format
	@$(MAKE) --no-print-directory check-android
	ctest --preset dev -j $(JOBS)
	@$(MAKE) --no-print-directory web-test

# The release build laid out under PREFIX (bin/, share/gatebreaker, the desktop entry, icons
# and AppStream metadata); DESTDIR stages it for a package.
PREFIX ?= /usr/local
install: build
	cmake --install build --prefix $(PREFIX)

play: build
	@scripts/play $(PLAY_ARGS)

# The walkers workload first, at its three sizes (medians of 3 runs, one run at the largest),
# then the window run of a busy scene (in a virtual display when there is no display but Xvfb;
# it says so and goes on where no window can open), then every other benchmark program.
WALKERS_SIZES = "50 100 3" "200 400 3" "1000 2000 1"
# bench_draw_scene measures with a window and the GPU renderer: on the display there is, else
# on a virtual one (xvfb-run: Mesa's OpenGL in software), else with none (SDL's offscreen
# software renderer); its lines name the renderer measured. Sound runs on the dummy device
# unless SDL_AUDIODRIVER says otherwise.
DRAW_BENCH_RUN = $(if $(DISPLAY),,$(if $(shell command -v xvfb-run),xvfb-run -a,env SDL_VIDEODRIVER=offscreen))
WINDOW_RUN = SDL_AUDIODRIVER=$${SDL_AUDIODRIVER:-dummy} build/bin/bench_window_run
# The benchmarks are built only here: the release build with GB_BENCH on.
bench: deps
	cmake --preset release -DGB_BENCH=ON >/dev/null
	cmake --build --preset release -j $(JOBS)
	@for size in $(WALKERS_SIZES); do build/bin/bench_walkers $$size || exit 1; done
	@if [ -z "$$DISPLAY" ] && command -v xvfb-run >/dev/null; then \
	  xvfb-run -a -s "-screen 0 1280x720x24" sh -c '$(WINDOW_RUN)'; else $(WINDOW_RUN); fi
	@for b in build/bin/bench_*; do \
	  case $$b in build/bin/bench_walkers|build/bin/bench_window_run) continue;; esac; \
	  run=; [ $$b = build/bin/bench_draw_scene ] && run="$(DRAW_BENCH_RUN)"; \
	  echo "== $$b"; SDL_AUDIODRIVER=$${SDL_AUDIODRIVER:-dummy} $$run $$b || exit 1; done

# The game for a phone's browser in build-web/: the libraries from Debian's sources once
# (scripts/build-web-deps), the program without threads (gatebreaker-st) and with them
# (gatebreaker-mt, for a cross-origin isolated page), one data file of the content for both,
# and the page (tools/web/stage-page). emscripten's optimizer needs Debian's node modules.
export NODE_PATH ?= /usr/share/nodejs
FILE_PACKAGER = python3 /usr/share/emscripten/tools/file_packager.py
web: deps
	@JOBS=$(JOBS) scripts/build-web-deps build-web
	cmake --preset web-st >/dev/null
	cmake --build --preset web-st -j $(JOBS)
	cmake --preset web-mt >/dev/null
	cmake --build --preset web-mt -j $(JOBS)
	cp build-web/game-st/bin/gatebreaker-st.js build-web/game-st/bin/gatebreaker-st.wasm \
	  build-web/game-mt/bin/gatebreaker-mt.js build-web/game-mt/bin/gatebreaker-mt.wasm \
	  build-web/game-mt/bin/gatebreaker-mt.worker.js build-web/
	$(FILE_PACKAGER) build-web/gatebreaker.data --preload content@/content --exclude '*.md' \
	  --js-output=build-web/gatebreaker.data.js --no-node >/dev/null
	tools/web/stage-page build-web

# build-web/ on http://127.0.0.1:8080 with the cross-origin isolation the threaded build needs
# (WEB_SERVE_ARGS="--port N", "--no-isolation" for the single-threaded page).
WEB_SERVE_ARGS ?=
web-serve: web
	node tools/web/serve.js $(WEB_SERVE_ARGS)

# The web build played in Debian's chromium as a phone, by playwright-core from build-web/node
# (scripts/install-deps puts it there): by touch through the menu into an area, the bot's clear
# of Z01A01 at turbo speed, the progress over a reload, pause when hidden, the portrait card,
# and the single-threaded page served without cross-origin isolation.
web-test: web
	node tests/web/web_test.js

# The web build's size, cold start and frame times in headless chromium, then the native
# window run (as in make bench) in the same run, for comparison.
web-bench: web build
	node bench/web/web_bench.js
	@echo "== native: build/bin/bench_window_run"
	@if [ -z "$$DISPLAY" ] && command -v xvfb-run >/dev/null; then \
	  xvfb-run -a -s "-screen 0 1280x720x24" sh -c '$(WINDOW_RUN)'; else $(WINDOW_RUN); fi

# The readers of everything the data folder and a replay hold under libFuzzer, FUZZ_SECONDS
# each (default 60): the save file, the player's settings, the shop's pending purchases, the
# purchase journal and input scripts, each seeded with its samples; what they find goes to
# build-fuzz/corpus/NAME, never into the samples.
FUZZ_SECONDS ?= 60
FUZZ_SEEDS = nrbf:tests/data/save settings:tests/data/fuzz/settings \
  pending:tests/data/fuzz/pending credited:tests/data/fuzz/credited script:tests/data/fuzz/script
fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	@for pair in $(FUZZ_SEEDS); do name=$${pair%%:*}; seeds=$${pair#*:}; \
	  mkdir -p build-fuzz/corpus/$$name; echo "== $${name}_fuzz"; \
	  build-fuzz/bin/$${name}_fuzz -max_total_time=$(FUZZ_SECONDS) build-fuzz/corpus/$$name \
	    $$seeds || exit 1; done

# The whole game under the sanitizers, played by a scripted fighter for SOAK_SECONDS of game
# time (default half an hour); make test runs a short stretch of the same test.
SOAK_SECONDS ?= 1800
soak: dev
	SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy GB_SOAK_SECONDS=$(SOAK_SECONDS) \
	  build-dev/bin/gb_tests --gtest_filter='Soak.*'

# The autoplay bot plays a new game headless, in the release build, from the menu through the
# areas in order to the ending: one line per match and a summary. It fails when an area is not
# cleared within CAMPAIGN_ATTEMPTS matches.
CAMPAIGN_ATTEMPTS ?= 5
campaign: build
	build/bin/gatebreaker-campaign --attempts $(CAMPAIGN_ATTEMPTS)

check-content: build
	build/bin/gatebreaker --check-content

# The code through clang-format, the content JSON through the content formatter.
CODE_FILES = find src tests bench tools -name '*.h' -o -name '*.cpp' -o -name '*.cc'
CONTENT_FORMAT = build-dev/bin/gatebreaker-format
CONTENT_DIRS = content bench/walkers

$(CONTENT_FORMAT): $(wildcard tools/format/*)
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS) --target gatebreaker-format

format: $(CONTENT_FORMAT)
	$(CODE_FILES) | xargs clang-format -i
	$(CONTENT_FORMAT) $(CONTENT_DIRS)

check-format: $(CONTENT_FORMAT)
	$(CODE_FILES) | xargs clang-format --dry-run -Werror
	$(CONTENT_FORMAT) --check $(CONTENT_DIRS)

# The phone-only branches (__ANDROID__) through the desktop compiler, syntax only, with each
# file's flags from the dev build's compile commands: no NDK reaches these machines.
check-android:
	cmake --preset dev >/dev/null
	scripts/check-android build-dev

clean:
	rm -rf build build-dev build-fuzz
