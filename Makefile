# The two commands a new user needs: `make play` and `make test`.
# Each installs only the Debian packages of its own group (deps/<group>.txt) first.
SHELL := /bin/bash
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=

.PHONY: deps-play deps-test deps-bench play test build-release build-debug build-asan test-asan \
        bench clean format

deps-play:
	@scripts/deps.sh play
deps-test:
	@scripts/deps.sh play test
deps-bench:
	@scripts/deps.sh play test bench

# The game alone: no tests, no benchmark.
build-release: deps-play
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target monoride

build-debug: deps-test
	cmake --preset debug >/dev/null
	cmake --build --preset debug -j $(JOBS)

build-asan: deps-test
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

play: build-release
	@scripts/play.sh build/release/monoride $(ARGS)

test: build-debug
	ctest --preset debug -j $(JOBS)

test-asan: build-asan
	ctest --preset asan -j $(JOBS)

bench: deps-bench
	cmake --preset release -DMONORIDE_BENCH=ON >/dev/null
	cmake --build --preset release -j $(JOBS) --target monoride monoride_bench
	build/release/bench/monoride_bench

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build

# The phone-browser build (emscripten, WebGL2, touch): `make web` builds build/web/,
# `make web-play` serves it on 127.0.0.1, `make web-test` tests it under node and in headless
# Chromium. The libraries are built from Debian's source packages once, into build/web-deps/.
.PHONY: deps-web web web-play web-test web-node-test web-browser-test web-measure
WEB_PORT ?= 8018

deps-web:
	@scripts/deps.sh play web
	@command -v npm >/dev/null 2>&1 || scripts/deps.sh web-npm

web: deps-web
	@scripts/web-build.sh $(JOBS)

web-play: web
	@node tests/web/server.js build/web $(WEB_PORT)

tests/web/node_modules/.package-lock.json: tests/web/package-lock.json | deps-web
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error

# The engine and game tests under node, and the autoplay reports against the native build's.
# WEB_TEST_GROUPS picks test folders (e.g. "engine_core game_level"); empty: all of them.
WEB_TEST_GROUPS ?=
web-node-test: web build-release
	@scripts/web-build.sh $(JOBS) $(if $(strip $(WEB_TEST_GROUPS)),$(addprefix test_,$(WEB_TEST_GROUPS)),all)
	node tests/web/run-wasm-tests.js build/web-cmake/tests $(JOBS)
	tests/web/compare-reports.sh build/release/monoride build/web-cmake/monoride.js

web-browser-test: web tests/web/node_modules/.package-lock.json
	node tests/web/browser-test.js build/web

web-test: web-node-test web-browser-test

web-measure: web tests/web/node_modules/.package-lock.json build-release
	node tests/web/measure.js build/web build/release/monoride
