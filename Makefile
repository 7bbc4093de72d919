# Thin front end over CMake. `make run` builds and starts the program; `make test` builds
# and runs every test (also under the sanitizers, the program cross-built for arm64 under
# qemu-user, and the Windows build's under Wine), builds the Debian packages and checks
# that the builds are reproducible. `make windows` and `make arm64` cross-build the Windows
# and arm64 trees, `make deb` the Debian packages. All install missing Debian packages.
JOBS ?= $(shell nproc)
CMAKE_GEN := -G Ninja

.PHONY: run test bench screenshots deps-run deps-test deps-windows deps-arm64 build-run build-test build-asan \
        build-aarch64 arm64 windows run-windows windows-installer test-windows install clean \
        deps-deb deb deb-previous reproducible

deps-run:
	@scripts/deps.sh run

deps-test:
	@scripts/deps.sh test

deps-windows:
	@scripts/deps.sh windows

deps-deb:
	@scripts/deps.sh deb

deps-arm64:
	@scripts/deps.sh arm64
	@scripts/arm64-pixbuf-loaders.sh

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

# The whole program and its tests cross-built for arm64 against Debian's arm64 packages
# (build/aarch64/app/Vantorel); CTest runs them under qemu-user.
build-aarch64: deps-arm64
	@cmake -S . -B build/aarch64 $(CMAKE_GEN) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/toolchain-aarch64.cmake \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTOREL_WERROR=ON -DVANTOREL_TOOLKIT_FREE=OFF >/dev/null
	@cmake --build build/aarch64 -j $(JOBS)

arm64: build-aarch64

test: build-test build-asan build-aarch64 windows deb deb-previous reproducible
	@cd build/test && ctest --output-on-failure -j $(JOBS)
	@cd build/asan && ctest --output-on-failure -j $(JOBS) -L sanitize
	@cd build/aarch64 && ctest --output-on-failure -j $(JOBS)
	@scripts/test-windows.sh build/windows $(JOBS)

# Only the native Linux tree and its tests (build/test), without the package test: what
# `make test` does first, for those who want nothing else installed or built.
.PHONY: test-linux
test-linux: build-test
	@cd build/test && ctest --output-on-failure -j $(JOBS) -LE deb

# The Windows program and library, cross-built with mingw-w64 (Release).
windows: deps-windows
	@cmake -S . -B build/windows $(CMAKE_GEN) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/toolchain-mingw.cmake \
		-DCMAKE_BUILD_TYPE=Release -DVANTOREL_WERROR=ON >/dev/null
	@cmake --build build/windows -j $(JOBS)

# Starts the Windows program under Wine, headless: private Xvfb with openbox, a screenshot,
# File > Exit.
run-windows: windows
	@scripts/run-windows.sh build/windows

# The Windows setup program, build/windows/Vantorel-<version>-setup.exe (NSIS).
windows-installer: windows
	@cmake --build build/windows --target windows-installer

# The Windows tree's tests under Wine.
test-windows: windows
	@scripts/test-windows.sh build/windows $(JOBS)

# The Debian packages in build/deb: vantorel, libquorlin1 and libquorlin-dev for amd64 and
# arm64 (cross-built), checked with lintian.
deb: deps-deb
	@scripts/make-deb.sh build/deb $(JOBS)

# An older build of the amd64 packages (version <current>~previous) that the package test
# upgrades from; made once and kept.
deb-previous: deps-deb
	@ls build/deb-previous/*.deb >/dev/null 2>&1 || VERSION=$$(dpkg-parsechangelog -S Version)~previous \
		scripts/make-deb.sh build/deb-previous $(JOBS) amd64

# Builds the packages and the Windows binaries and setup program twice, in two folders,
# and compares them byte for byte (about 2.5 minutes with 4 jobs; part of `make test`,
# since nothing else notices when a build stops being reproducible).
reproducible: deps-deb deps-windows
	@scripts/check-reproducible.sh build/repro $(JOBS)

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
