# The two commands a new user needs: `make play` and `make test`.
# Each installs only the Debian packages of its own group (deps/<group>.txt) first.
# Builds print Ninja's one progress line and compiler errors; V=1 prints everything.
SHELL := /bin/bash
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=
PREFIX ?= /usr/local
DESTDIR ?=
V ?= 0
export JOBS V DESTDIR
BUILD := scripts/build.sh

.PHONY: deps-play deps-test deps-bench play test test-debug test-asan test-release soak soak-window \
        build-release build-debug build-asan bench install uninstall deb deb-test deps-deb clean \
        format readme-check

deps-play:
	@scripts/deps.sh play
deps-test:
	@scripts/deps.sh play test
deps-bench:
	@scripts/deps.sh play test bench
deps-deb:
	@scripts/deps.sh play deb

# The game alone (GCC, optimised): no tests, no benchmark.
build-release: deps-play
	@$(BUILD) release monoride

# GCC without optimisation, with the tests: for the debugger and GCC's diagnostics.
build-debug: deps-test
	@$(BUILD) debug

# clang with AddressSanitizer and UBSan, the tests, and the libraries instrumented for the
# fuzz targets: the build `make test` and CI run.
build-asan: deps-test
	@$(BUILD) asan

play: build-release
	@scripts/play.sh build/release/monoride $(ARGS)

# Every test once, under the sanitizers.
test: build-asan
	@scripts/ctest.sh asan

test-debug: build-debug
	@scripts/ctest.sh debug

# Every test once more, built by GCC with the shipped optimisation (the release build `make play`
# and `make deb` use, with the tests added): a warning or a test that fails only there stops CI
# too. `make play` and `make deb` afterwards reuse the game it built.
test-release: deps-test
	@CONFIGURE_ARGS=-DMONORIDE_TESTS=ON $(BUILD) release
	@scripts/ctest.sh release

# The README's commands, run as a newcomer would after `make play` and `make test`.
readme-check: deps-test
	@scripts/deps.sh sound
	@scripts/readme-check.sh

# The tests, then 20 levels played by the built-in player and one in a window, all under the
# sanitizers.
# The leak check does not follow the thread-local blocks of libraries loaded on the fly
# (intercept_tls_get_addr=0, here and in the asan test preset): with the GL driver's blocks in
# them its scan of the last thread crashed at exit in tests that drew offscreen.
test-asan: test soak soak-window

soak: build-asan
	@soak="$$(mktemp -d)"; trap 'rm -rf "$$soak"' EXIT; \
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  build/asan/monoride --headless --autoplay --levels 20 --seed 7 --data-dir "$$soak" && \
	echo "20 autoplayed levels under the sanitizers: no report"

# One autoplayed level in a real window (under Xvfb) under the sanitizers: the window, its
# events and the system libraries behind them (leaks inside those are suppressed, see
# cmake/lsan-suppressions.txt).
soak-window: build-asan
	@soak="$$(mktemp -d)"; trap 'rm -rf "$$soak"' EXIT; \
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  xvfb-run -a build/asan/monoride --autoplay --levels 1 --seed 7 --data-dir "$$soak" \
	  >"$$soak/out.txt" 2>&1 || { cat "$$soak/out.txt"; exit 1; }; \
	echo "1 autoplayed level in a window under the sanitizers: no report"

bench: deps-bench
	@CONFIGURE_ARGS=-DMONORIDE_BENCH=ON $(BUILD) release monoride monoride_bench
	build/release/bench/monoride_bench

# The game, its data, desktop entry, icon, AppStream metadata and man page under PREFIX
# (binary in PREFIX/games, data in PREFIX/share/games/monoride); DESTDIR stages them.
install: deps-play
	@$(BUILD) release monoride monoride_install_files
	@scripts/install.sh "$(PREFIX)"

# Every installed file, then the folders the install made once they are empty.
uninstall:
	@scripts/uninstall.sh

# build/release/package/monoride_VERSION_ARCH.deb, which depends on runtime libraries only;
# MAINTAINER="Name <address>" names who answers for it.
MAINTAINER ?=
deb: deps-deb
	@$(BUILD) release monoride monoride_install_files
	@if [ -n "$(MAINTAINER)" ]; then cmake -DMONORIDE_MAINTAINER="$(MAINTAINER)" build/release >/dev/null && \
	  $(BUILD) release monoride_install_files; fi
	@cd build/release && cpack -G DEB >cpack.log 2>&1 || { cat cpack.log >&2; exit 1; }
	@ls build/release/package/monoride_*.deb

# Checks that package (lintian, desktop entry, AppStream metadata), installs it into a fresh
# Debian tree and plays a level from the PATH there.
deb-test: deb
	@deb="$$(ls -t build/release/package/monoride_*.deb | head -1)"; \
	  scripts/deb-check.sh "$$deb" && scripts/deb-test.sh "$$deb"

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

# The libFuzzer targets of the sanitizer build (the one `make test` runs), each for
# FUZZ_SECONDS under the sanitizers; corpora and logs in build/fuzz.
FUZZ_SECONDS ?= 60
.PHONY: fuzz
fuzz: deps-test
	@scripts/deps.sh fuzz
	@$(BUILD) asan fuzz_data_loaders fuzz_level_files
	@scripts/fuzz.sh $(FUZZ_SECONDS)

clean:
	rm -rf build

# The phone-browser build (emscripten, WebGL2, touch): `make web` builds build/web/,
# `make web-play` serves it on 127.0.0.1 with its precompressed files, `make web-test` tests it under node and in headless
# Chromium. The libraries are built from Debian's source packages once, into build/web-deps/.
.PHONY: deps-web web web-play web-test web-node-test web-browser-test web-measure
WEB_PORT ?= 8018

deps-web:
	@scripts/deps.sh play web
	@command -v npm >/dev/null 2>&1 || scripts/deps.sh web-npm

web: deps-web
	@scripts/web-build.sh $(JOBS)

web-play: web
	@/usr/bin/python3 scripts/web-serve.py build/web $(WEB_PORT)

tests/web/node_modules/.package-lock.json: tests/web/package-lock.json | deps-web
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error

# The engine and game tests under node, and the autoplay reports against the native build's.
# WEB_TEST_GROUPS picks test folders (e.g. "engine_core game_level"); empty: all of them.
WEB_TEST_GROUPS ?=
web-node-test: web build-release
	@scripts/web-build.sh $(JOBS) $(if $(strip $(WEB_TEST_GROUPS)),$(addprefix test_,$(WEB_TEST_GROUPS)),all)
	node tests/web/run-wasm-tests.js build/web-cmake/tests $(JOBS)
	tests/web/compare-reports.sh build/release/monoride build/web-cmake/monoride.js

web-browser-test: web playable tests/web/node_modules/.package-lock.json
	node tests/web/browser-test.js build/web
	node tests/web/playable-test.js build/web

# The first levels as one HTML file for ad networks (build/playable/monoride-playable.html):
# everything inlined, no request, no storage; an end card's button opens PLAYABLE_STORE_URL.
PLAYABLE_STORE_URL ?= https://monoride.example/get
PLAYABLE_LEVELS ?= 2
.PHONY: playable
playable: web
	@/usr/bin/python3 scripts/web-playable.py build/web build/playable/monoride-playable.html \
	  "$(PLAYABLE_STORE_URL)" $(PLAYABLE_LEVELS) build/web-cmake/monoride.js

web-test: web-node-test web-browser-test

web-measure: web playable tests/web/node_modules/.package-lock.json build-release
	node tests/web/measure.js build/web build/release/monoride
