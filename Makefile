# Thin front end over CMake. `make run` builds and starts the program; `make test` builds
# and runs every test (also under the sanitizers). Both install missing Debian packages.
JOBS ?= $(shell nproc)
CMAKE_GEN := -G Ninja

.PHONY: run test bench screenshots deps-run deps-test build-run build-test build-asan install clean

deps-run:
	@scripts/deps.sh run

deps-test:
	@scripts/deps.sh test

build-run: deps-run
	@cmake -S . -B build/run $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DVANTOREL_TESTS=OFF >/dev/null
	@cmake --build build/run -j $(JOBS)

run: build-run
	@scripts/run.sh build/run

build-test: deps-test
	@cmake -S . -B build/test $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTOREL_WERROR=ON >/dev/null
	@cmake --build build/test -j $(JOBS)

build-asan: deps-test
	@cmake -S . -B build/asan $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DVANTOREL_WERROR=ON -DVANTOREL_SANITIZE=ON >/dev/null
	@cmake --build build/asan -j $(JOBS)

test: build-test build-asan
	@cd build/test && ctest --output-on-failure -j $(JOBS)
	@cd build/asan && ctest --output-on-failure -j $(JOBS) -L sanitize

bench: deps-test
	@cmake -S . -B build/bench $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DVANTOREL_TESTS=OFF -DVANTOREL_BENCH=ON >/dev/null
	@cmake --build build/bench -j $(JOBS)
	@scripts/bench.sh build/bench

# Regenerates the README's pictures in docs/images/ (Release build in build/run, private Xvfb).
screenshots: deps-test
	@scripts/screenshots.sh

install: build-run
	@cmake --install build/run $(if $(PREFIX),--prefix $(PREFIX),)

clean:
	rm -rf build
