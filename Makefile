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

# The libFuzzer targets under the sanitizers, each for FUZZ_SECONDS (clang, its own build).
FUZZ_SECONDS ?= 60
.PHONY: fuzz build-fuzz
build-fuzz:
	@scripts/deps.sh play fuzz
	cmake -S . -B build/fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMONORIDE_FUZZ=ON -DMONORIDE_TESTS=OFF \
	  -DMONORIDE_BENCH=OFF >/dev/null
	cmake --build build/fuzz -j $(JOBS) --target fuzz_data_loaders fuzz_level_files
fuzz: build-fuzz
	scripts/fuzz.sh $(FUZZ_SECONDS)

clean:
	rm -rf build
