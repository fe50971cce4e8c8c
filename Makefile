# Developer entry points. `make run` and `make test` install what is missing first.
BUILD ?= build
UI := apps/desktop/ui
JOBS ?= $(shell nproc)

.PHONY: all bootstrap ui native build run check lint test test-format test-native test-sanitize test-fuzz test-release test-ui bench format clean package deb

all: build

bootstrap:
	@scripts/bootstrap

# The built user interface is remade only when its sources changed (its unit
# tests are not part of it); `make ui` always remakes it.
UI_BUILT := $(UI)/dist/index.html
UI_SOURCES := $(shell find $(UI)/src $(UI)/public -type f ! -name '*.test.*' 2>/dev/null) \
	$(wildcard $(UI)/index.html $(UI)/package.json $(UI)/package-lock.json $(UI)/vite.config.* $(UI)/tsconfig*.json)

ui: bootstrap
	cd $(UI) && npm run --silent build

$(UI_BUILT): $(UI_SOURCES) | bootstrap
	cd $(UI) && npm run --silent build
	touch $@

$(BUILD)/build.ninja: CMakeLists.txt
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

native: $(UI_BUILT) $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

build: native

# Builds only the program, not the tests. RUN_ARGS are passed on
# (`make run RUN_ARGS=--smoke-test`).
run: $(UI_BUILT) $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target brevane
	$(BUILD)/bin/brevane $(RUN_ARGS)

test-native: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 300

# The native tests again under AddressSanitizer and UBSan (the window test is
# left out: WebKit's own processes are not built with the sanitizers; so are the
# peer-link pairs, whose GStreamer media threads under the sanitizer's allocator
# cannot carry megabytes within the tests' hang guard). System libraries' own
# allocations kept until exit are suppressed (tests/sanitizer/lsan.supp).
test-sanitize: $(UI_BUILT)
	cmake -S . -B $(BUILD)-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBREVANE_SANITIZE=ON
	cmake --build $(BUILD)-asan -j $(JOBS)
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer/lsan.supp:print_suppressions=0 \
	  ctest --test-dir $(BUILD)-asan --output-on-failure -j $(JOBS) --timeout 300 \
	  -LE '^window$$' -E 'PeerLinkPair|PeerLinksDeathTest'

# Every fuzz target under libFuzzer and the sanitizers for a bounded time, all
# at once (clang only; warnings are judged by the other builds). What a run
# finds is random, so a finding does not fail the test run: it is reported
# here and kept in the target's crashes/, which ctest replays from then on
# once it is committed with its fix.
test-fuzz: bootstrap
	cmake -S . -B $(BUILD)-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_CXX_COMPILER=clang++ -DBUILD_TESTING=OFF -DBREVANE_WERROR=OFF -DBREVANE_FUZZ=ON
	cmake --build $(BUILD)-fuzz -j $(JOBS)
	cmake --build $(BUILD)-fuzz -j $(JOBS) --target fuzz-run -- -k 0 || \
	  { echo "fuzzing found failing inputs; see the fuzz targets' crashes/ folders" >&2; }

# The native sources must be as clang-format writes them; the interface's
# formatting is checked by Prettier in its own test script.
test-format: bootstrap
	git ls-files '*.cpp' '*.hpp' | xargs clang-format --dry-run --Werror

# The interface's linter alone (oxlint, configured in its .oxlintrc.json); the
# interface's test script runs it too.
lint: bootstrap
	cd $(UI) && npm run --silent lint

test-ui: build
	cd $(UI) && npm run --silent test && npm run --silent test:browser

# A Release build with its tests, so that optimised builds keep compiling
# under -Werror; its native tests run, the window's tests are left out.
test-release: $(UI_BUILT)
	cmake -S . -B $(BUILD)-release -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD)-release -j $(JOBS)
	ctest --test-dir $(BUILD)-release --output-on-failure -j $(JOBS) --timeout 300 -LE '^window$$'

# The minute-to-minute loop: the linter first (it takes a second), the one
# RelWithDebInfo build, the formatting of the native sources, the native tests
# labelled `unit`, and the interface's test script (Prettier, both type checks,
# the linter, Vitest); no window, package, sanitizer, Release, fuzzing or
# browser tests (`make test`). Every test carries one of the labels unit,
# window or package, so that none falls out of every loop.
check: lint build
	git ls-files '*.cpp' '*.hpp' | xargs clang-format --dry-run --Werror
	@ctest --test-dir $(BUILD) -N -LE '^(unit|window|package)$$' | grep -q '^Total Tests: 0$$' || \
	  { echo "tests without a label (see brevane_label_tests in cmake/Brevane.cmake):" >&2; \
	    ctest --test-dir $(BUILD) -N -LE '^(unit|window|package)$$' >&2; exit 1; }
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 300 -L '^unit$$'
	cd $(UI) && BREVANE_BUILD_DIR=$(BUILD) npm run --silent test

# Fuzzing runs after every ctest run, so that what it finds (kept in crashes/) is
# replayed from the next run on and never fails the run that found it.
test: test-format test-native test-sanitize test-release test-fuzz test-ui

bench: $(UI_BUILT)
	cmake -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DBREVANE_BENCH=ON
	cmake --build $(BUILD)-bench -j $(JOBS)
	bench/run $(BUILD)-bench

# A release in dist/: the Release program without any test hook, packaged as
# the tree the updater installs (brevane-VERSION-linux-x86_64.tar.gz), its
# minisign signature made with the secret key file BREVANE_SIGNING_KEY names,
# and the manifest latest.json (BREVANE_RELEASE_URL, BREVANE_RELEASE_NOTES:
# see packaging/make-package). The key is checked before the long build.
# VERSION=X.Y.Z builds a program that reports that version instead of the
# project's, and both packages carry it; left out, the project's own.
PACKAGE_BUILD := $(BUILD)-package
CONFIGURE_RELEASE_PROGRAM = cmake -S . -B $(PACKAGE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DBUILD_TESTING=OFF -DBREVANE_DOWNLOAD_OVERRIDES=OFF -DBREVANE_TEST_SIGNALING=OFF \
	  -DBREVANE_RELEASE_VERSION=$(VERSION)
BUILD_RELEASE_PROGRAM = cmake --build $(PACKAGE_BUILD) -j $(JOBS)

package: $(UI_BUILT)
	@[ -n "$$BREVANE_SIGNING_KEY" ] || \
	  { echo "make package: BREVANE_SIGNING_KEY must name the minisign secret key file" >&2; exit 1; }
	$(CONFIGURE_RELEASE_PROGRAM)
	cmake --build $(PACKAGE_BUILD) -j $(JOBS) --target brevane-release
	$(PACKAGE_BUILD)/packaging/brevane-release check-key "$$BREVANE_SIGNING_KEY"
	$(BUILD_RELEASE_PROGRAM)
	packaging/make-package $(PACKAGE_BUILD) dist

# The Debian package of the same program (CPack), in dist/.
deb: $(UI_BUILT)
	$(CONFIGURE_RELEASE_PROGRAM)
	$(BUILD_RELEASE_PROGRAM)
	rm -f $(PACKAGE_BUILD)/cpack/brevane_*_amd64.deb
	cpack --config $(PACKAGE_BUILD)/CPackConfig.cmake -G DEB -B $(PACKAGE_BUILD)/cpack
	mkdir -p dist
	cp $(PACKAGE_BUILD)/cpack/brevane_*_amd64.deb dist/

format:
	git ls-files '*.cpp' '*.hpp' | xargs clang-format -i
	cd $(UI) && npx prettier --write src tests

clean:
	rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-asan $(BUILD)-fuzz $(BUILD)-release $(UI)/dist
