# Busy House: the two commands of the README.
#   make play   installs what is missing, builds and starts the game
#   make test   installs what is missing, builds and runs every test
# `make play` builds the game alone; `make test` builds the tests too.
# Extra targets: build (everything), test-asan (the sanitizer build: clang with
# ASan+UBSan, whose libraries are also ready for libFuzzer), test-tsan
# (ThreadSanitizer run of the ad event hand-over, its own small build),
# fuzz (brief libFuzzer runs, from the sanitizer build), bench (benchmark program), bench-draw (the
# drawing benchmark in a window under Xvfb), check-content, clean,
# soak (hours of random play in the sanitizer build: SOAK_SECONDS of play, SOAK_SEED; its replay
#   is written as it plays to build-asan/soak-seed-N.replay, so a crash keeps it too),
# web (the WebAssembly build in build-web/: busyhouse.html, .js, .wasm, .data),
# web-test (its tests under node, then the page in headless Chromium),
# serve-web (the page with its compressed files on http://127.0.0.1:PORT/busyhouse.html).

BUILD      ?= build
# The build that `make test`, CI, `make play` and the benchmarks use: what a
# packager ships, so it must build and pass too.
BUILD_TYPE ?= Release
# One clang build with AddressSanitizer and UndefinedBehaviorSanitizer serves
# the sanitizer tests, the fuzz targets and the soak.
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
WEB_BUILD  ?= build-web
# Where scripts/install-web-deps keeps what it builds and installs for the web.
export BUSYHOUSE_WEB_DEPS ?= $(HOME)/.cache/busyhouse-web
# Compilers at once: the cores, or fewer when free memory holds fewer.
JOBS       ?= $(shell ./scripts/build-jobs 2>/dev/null || echo 2)
JOBS       := $(JOBS)
# Ninja when installed (scripts/install-deps brings it): it starts a library's
# files while the one it links is still compiling, so both cores stay busy.
# Read when a build is configured, after install-deps has run; a build folder
# configured before keeps the generator it has.
GENERATOR  ?= $(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")
generator_for = $(if $(wildcard $(1)/CMakeCache.txt),,-G "$(GENERATOR)")
# Builds through a wrapper that names memory as the cause when a compiler is killed.
CMAKE_BUILD := JOBS=$(JOBS) ./scripts/cmake-build
FUZZ_SECONDS ?= 20
SOAK_SECONDS ?= 10800
SOAK_SEED    ?= 1

.PHONY: play test build build-game deps configure asan-configure test-asan test-tsan fuzz bench bench-draw check-content clean ci soak web web-test serve-web

deps:
	@./scripts/install-deps

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(call generator_for,$(BUILD)) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

configure: deps $(BUILD)/CMakeCache.txt

build: configure
	$(CMAKE_BUILD) $(BUILD) -j $(JOBS)

# The game and the link to its content, nothing else.
build-game: configure
	$(CMAKE_BUILD) $(BUILD) -j $(JOBS) --target busyhouse content_link

play: build-game
	./$(BUILD)/busyhouse

test: build
	./$(BUILD)/busyhouse --check-content
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

$(ASAN_BUILD)/CMakeCache.txt:
	CXX=clang++ cmake -S . -B $(ASAN_BUILD) $(call generator_for,$(ASAN_BUILD)) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
	  -DBH_SANITIZE=ON -DBH_FUZZ=ON -DBH_BENCH=OFF

asan-configure: deps $(ASAN_BUILD)/CMakeCache.txt

test-asan: asan-configure
	$(CMAKE_BUILD) $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

test-tsan: deps
	cmake -S tests/tsan -B $(TSAN_BUILD) $(call generator_for,$(TSAN_BUILD)) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	$(CMAKE_BUILD) $(TSAN_BUILD) -j $(JOBS)
	ctest --test-dir $(TSAN_BUILD) --output-on-failure

fuzz: asan-configure
	$(CMAKE_BUILD) $(ASAN_BUILD) -j $(JOBS) --target fuzz_scene_loader fuzz_prefs_file fuzz_scenario_parser fuzz_nav_build
	./scripts/run-fuzzers $(ASAN_BUILD) $(FUZZ_SECONDS)

soak: asan-configure
	$(CMAKE_BUILD) $(ASAN_BUILD) -j $(JOBS) --target busyhouse
	BUSYHOUSE_CONTENT=$(CURDIR)/content \
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ./$(ASAN_BUILD)/busyhouse --headless --random-input $(SOAK_SECONDS) --seed $(SOAK_SEED) \
	  --record $(ASAN_BUILD)/soak-seed-$(SOAK_SEED).replay || \
	  { echo "soak: the run's replay is $(ASAN_BUILD)/soak-seed-$(SOAK_SEED).replay (busyhouse --replay FILE)"; exit 1; }

bench: build
	./$(BUILD)/bench/busyhouse_bench

bench-draw: build
	./scripts/bench-draw $(BUILD)

check-content: build
	./$(BUILD)/busyhouse --check-content

# The web build: scripts/install-web-deps brings the toolchain, the browser
# and the libraries built for the web (once; reused while unchanged).
web:
	./scripts/install-web-deps
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD) $(call generator_for,$(WEB_BUILD)) -DCMAKE_BUILD_TYPE=Release -DBH_BENCH=OFF
	NODE_PATH=/usr/share/nodejs $(CMAKE_BUILD) $(WEB_BUILD) -j $(JOBS)

web-test: web
	ctest --test-dir $(WEB_BUILD) --output-on-failure -j $(JOBS)
	./scripts/web-page-test $(WEB_BUILD)

serve-web: web
	./scripts/serve-web $(WEB_BUILD)

ci: test test-asan test-tsan fuzz web-test

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(WEB_BUILD)
