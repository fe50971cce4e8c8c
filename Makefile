# Developer entry points. `make run` and `make test` install what is missing first.
BUILD ?= build
UI := apps/desktop/ui
JOBS ?= $(shell nproc)

.PHONY: all bootstrap ui native build run test test-native test-sanitize test-ui bench format clean

all: build

bootstrap:
	@scripts/bootstrap

ui: bootstrap
	cd $(UI) && npm run --silent build

$(BUILD)/build.ninja: CMakeLists.txt
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

native: ui $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

build: native

run: build
	$(BUILD)/bin/brevane

test-native: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 300

# The native tests again under AddressSanitizer and UBSan (the window test is
# left out: WebKit's own processes are not built with the sanitizers).
test-sanitize: ui
	cmake -S . -B $(BUILD)-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBREVANE_SANITIZE=ON
	cmake --build $(BUILD)-asan -j $(JOBS)
	ctest --test-dir $(BUILD)-asan --output-on-failure -j $(JOBS) --timeout 300 -E 'desktop_window'

test-ui: build
	cd $(UI) && npm run --silent test && npm run --silent test:browser

test: test-native test-sanitize test-ui

bench: bootstrap
	cmake -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DBREVANE_BENCH=ON
	cmake --build $(BUILD)-bench -j $(JOBS)
	bench/run $(BUILD)-bench

format:
	git ls-files '*.cpp' '*.hpp' | xargs clang-format -i
	cd $(UI) && npx prettier --write src tests

clean:
	rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-asan $(UI)/dist
