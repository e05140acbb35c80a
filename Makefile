# The two commands of the README: `make run` and `make test`. Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: run test build deps test-deps bench bench-compile bench-build test-asan clean check-layers

run: build
	./$(BUILD)/quillaro

test: test-deps build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

build: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

deps:
	./scripts/install-deps

# What only the tests need: the real e-book converter, the EPUB validator and the HTML parser.
test-deps:
	./scripts/install-deps --tests

# The one-way include rule of src/ (README, "Architecture"); names each offending include.
check-layers: deps
	./scripts/check-layers

# The tests under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan:
	$(MAKE) test BUILD=build-asan CMAKE_FLAGS="-DQUILLARO_SANITIZE=ON"

# Speed and memory figures (optimised build).
bench: deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLARO_BENCH=ON -DQUILLARO_TESTS=OFF
	cmake --build build-bench -j $(JOBS)
	@# Only the benchmark programs: the build also leaves bench_*_autogen folders there.
	@set -e; for b in $$(find build-bench/bench -maxdepth 1 -type f -perm -u+x -name 'bench_*' | sort); do \
		echo "== $$b"; $$b; done

# Compiles every benchmark in the everyday build, without running them: CI's check that none has
# fallen behind the sources.
bench-compile: build
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks

# How long a new machine takes: a cold build and the tests of a fresh clone, on 2 cores and on all.
bench-build:
	./scripts/bench-build

clean:
	rm -rf $(BUILD) build-asan build-bench
