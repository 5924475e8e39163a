# Busy House: the two commands of the README.
#   make play   installs what is missing, builds and starts the game
#   make test   installs what is missing, builds and runs every test
# Extra targets: build, test-asan (second build folder with ASan+UBSan),
# test-tsan (ThreadSanitizer run of the ad event hand-over, its own small build),
# fuzz (brief libFuzzer runs), bench (benchmark program), bench-draw (the
# drawing benchmark in a window under Xvfb), check-content, clean,
# soak (hours of random play under ASan+UBSan: SOAK_SECONDS of play, SOAK_SEED),
# web (the WebAssembly build in build-web/: busyhouse.html, .js, .wasm, .data),
# web-test (its tests under node, then the page in headless Chromium),
# serve-web (the page with its compressed files on http://127.0.0.1:PORT/busyhouse.html).

BUILD      ?= build
# The build that `make test`, CI, `make play` and the benchmarks use: what a
# packager ships, so it must build and pass too.
BUILD_TYPE ?= Release
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
FUZZ_BUILD ?= build-fuzz
WEB_BUILD  ?= build-web
# Where scripts/install-web-deps keeps what it builds and installs for the web.
export BUSYHOUSE_WEB_DEPS ?= $(HOME)/.cache/busyhouse-web
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 20
SOAK_SECONDS ?= 10800
SOAK_SEED    ?= 1

.PHONY: play test build deps configure test-asan test-tsan fuzz bench bench-draw check-content clean ci soak web web-test serve-web

deps:
	@./scripts/install-deps

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

configure: deps $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/busyhouse

test: build
	./$(BUILD)/busyhouse --check-content
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DBH_SANITIZE=ON -DBH_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

test-tsan: deps
	cmake -S tests/tsan -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(TSAN_BUILD) -j $(JOBS)
	ctest --test-dir $(TSAN_BUILD) --output-on-failure

fuzz: deps
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBH_FUZZ=ON -DBH_TESTS=OFF -DBH_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_scene_loader fuzz_prefs_file fuzz_scenario_parser
	./scripts/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

soak: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DBH_SANITIZE=ON -DBH_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target busyhouse
	BUSYHOUSE_CONTENT=$(CURDIR)/content \
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ./$(ASAN_BUILD)/busyhouse --headless --random-input $(SOAK_SECONDS) --seed $(SOAK_SEED)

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
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DBH_BENCH=OFF
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS)

web-test: web
	ctest --test-dir $(WEB_BUILD) --output-on-failure -j $(JOBS)
	./scripts/web-page-test $(WEB_BUILD)

serve-web: web
	./scripts/serve-web $(WEB_BUILD)

ci: test test-asan test-tsan fuzz web-test

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD) $(WEB_BUILD)
