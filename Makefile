# Thin front end over CMake; the trees and their options are the presets of
# CMakePresets.json (build/<preset>). `make run` builds and starts the program; `make test`
# builds and tests every tree (the native one, the sanitizers, the program cross-built for
# arm64 under qemu-user, the Windows build under Wine, the toolkit-free one), builds the
# Debian packages and checks that the builds are reproducible, and ends with one summary.
# `make check` is the quick tier for the edit loop. `make windows` and `make arm64`
# cross-build the Windows and arm64 trees, `make deb` the Debian packages. All install
# missing Debian packages.
JOBS ?= $(shell nproc)
# Seconds each fuzzer runs in `make check`.
CHECK_FUZZ_SECONDS ?= 3

# $(call tree,PRESET): configures and builds build/PRESET.
tree = cmake --preset $(1) >/dev/null && cmake --build --preset $(1) -j $(JOBS)
# $(call ctest,PRESET,ARGS): runs the tests of build/PRESET.
ctest = cd build/$(1) && ctest --output-on-failure -j $(JOBS) $(2)
# Sub-makes that test one tree each, for scripts/test-trees.sh.
step = $(MAKE) --no-print-directory

.PHONY: run test check bench screenshots deps-run deps-test deps-windows deps-arm64 deps-deb \
        build-run build-test build-asan build-aarch64 build-toolkit-free arm64 windows \
        run-windows windows-installer test-native test-asan test-aarch64 test-windows \
        test-toolkit-free test-linux install clean deb deb-previous reproducible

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
	@$(call tree,run)

run: build-run
	@scripts/run.sh build/run

build-test: deps-test
	@$(call tree,test)

build-asan: deps-test
	@$(call tree,asan)

# The whole program and its tests cross-built for arm64 against Debian's arm64 packages
# (build/aarch64/app/Vantorel); CTest runs them under qemu-user.
build-aarch64: deps-arm64
	@$(call tree,aarch64)

arm64: build-aarch64

# Quorlin, the platform core and the resources alone, without GTK or OpenGL.
build-toolkit-free: deps-test
	@$(call tree,toolkit-free)

# Every tree, each built and tested whatever the ones before gave, then one summary (tree,
# tests passed, failed); the status is 1 when anything failed. The packages come first, so
# the package test of build/test installs them.
test:
	@scripts/test-trees.sh \
		"build/deb=$(step) deb deb-previous" \
		"build/test=$(step) test-native" \
		"build/asan=$(step) test-asan" \
		"build/aarch64=$(step) test-aarch64" \
		"build/windows=$(step) test-windows" \
		"build/toolkit-free=$(step) test-toolkit-free" \
		"build/repro=$(step) reproducible"

# The quick tier: the native tree with short fuzzing (all but the package test, which
# needs `make deb`), the sanitizers and the Windows tree.
check:
	@scripts/test-trees.sh \
		"build/test=VANTOREL_FUZZ_SECONDS=$(CHECK_FUZZ_SECONDS) $(step) test-native CTEST_ARGS='-LE deb'" \
		"build/asan=$(step) test-asan" \
		"build/windows=$(step) test-windows"

# One tree each: built, then its tests (CTEST_ARGS adds to CTest's arguments).
test-native: build-test
	@$(call ctest,test,$(CTEST_ARGS))

test-asan: build-asan
	@$(call ctest,asan,-L sanitize $(CTEST_ARGS))

test-aarch64: build-aarch64
	@$(call ctest,aarch64,$(CTEST_ARGS))

test-toolkit-free: build-toolkit-free
	@$(call ctest,toolkit-free,$(CTEST_ARGS))

# The Windows tree's tests under Wine.
test-windows: windows
	@scripts/test-windows.sh build/windows $(JOBS)

# Only the native Linux tree and its tests (build/test), without the package test: for
# those who want nothing else installed or built.
test-linux:
	@$(step) test-native CTEST_ARGS='-LE deb'

# The Windows program and library, cross-built with mingw-w64 (Release).
windows: deps-windows
	@$(call tree,windows)

# Starts the Windows program under Wine, headless: private Xvfb with openbox, a screenshot,
# File > Exit.
run-windows: windows
	@scripts/run-windows.sh build/windows

# The Windows setup program, build/windows/Vantorel-<version>-setup.exe (NSIS).
windows-installer: windows
	@cmake --build --preset windows --target windows-installer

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
# and compares them byte for byte (part of `make test`, since nothing else notices when a
# build stops being reproducible).
reproducible: deps-deb deps-windows
	@scripts/check-reproducible.sh build/repro $(JOBS)

bench: deps-test
	@$(call tree,bench)
	@scripts/bench.sh build/bench

# Regenerates the README's pictures in docs/images/ (Release build in build/run, private Xvfb).
screenshots: deps-test
	@scripts/screenshots.sh

install: build-run
	@cmake --install build/run $(if $(PREFIX),--prefix $(PREFIX),)

clean:
	rm -rf build
