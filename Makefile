# The two commands a new user needs: `make play` and `make test`.
SHELL := /bin/bash
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PACKAGES := $(shell grep -v '^\s*\#' deps/debian.txt | grep -v '^\s*$$')

.PHONY: deps play test build-release build-debug build-asan test-asan bench clean format

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -z "$$missing" ]; then exit 0; fi; \
	if [ "$$(id -u)" = "0" ]; then \
	  echo "Installing:$$missing"; \
	  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	else \
	  echo "Missing packages. Run:"; echo "  sudo apt-get install -y$$missing"; exit 1; \
	fi

build-release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

build-debug: deps
	cmake --preset debug >/dev/null
	cmake --build --preset debug -j $(JOBS)

build-asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

play: build-release
	@scripts/play.sh build/release/monoride

test: build-debug
	ctest --preset debug -j $(JOBS)

test-asan: build-asan
	ctest --preset asan -j $(JOBS)

bench: build-release
	build/release/monoride_bench

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
