# The two commands of the README: `make run` and `make test`. Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: run test build deps bench test-asan clean

run: build
	./$(BUILD)/quillaro

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

build: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

deps:
	./scripts/install-deps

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

clean:
	rm -rf $(BUILD) build-asan build-bench
