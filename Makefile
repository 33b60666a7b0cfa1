# Kinetra: top-level commands. `make run` and `make test` do all set-up on a
# fresh Debian 12 machine (they install missing packages first).
BUILD_DIR   ?= build
ASAN_DIR    ?= build-asan
JOBS        ?= $(shell nproc)

.PHONY: all deps configure build run test bench asan asan-core clean

all: build

deps:
	@bash scripts/install-deps.sh

$(BUILD_DIR)/build.ninja: CMakeLists.txt CMakePresets.json
	cmake --preset default

configure: deps
	cmake --preset default

build: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@if [ -z "$${DISPLAY:-}" ] && [ -z "$${WAYLAND_DISPLAY:-}" ]; then \
	  echo "make run: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)."; \
	  echo "Kinetra is a desktop program and needs a graphical session."; \
	  echo "On a machine without a screen, try:  xvfb-run -a make run"; \
	  exit 1; \
	fi
	cd examples && ../$(BUILD_DIR)/kinetra

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build
	cmake --build $(BUILD_DIR) -j $(JOBS) --target kinetra_benchmarks
	@set -e; for b in $(BUILD_DIR)/bench/*_bench; do \
	  echo "== $$(basename $$b)"; QT_QPA_PLATFORM=offscreen $$b --benchmark_min_time=0.2; \
	done

asan: deps
	cmake --preset asan
	cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && ctest --output-on-failure -j $(JOBS)

# The core's test suites only (no GUI), under AddressSanitizer and UndefinedBehaviorSanitizer.
ASAN_CORE_TESTS := common_tests kinetics_tests chromatogram_tests batch_tests datasets_tests plots_tests
asan-core: deps
	cmake --preset asan
	cmake --build $(ASAN_DIR) -j $(JOBS) --target $(ASAN_CORE_TESTS)
	cd $(ASAN_DIR) && ctest --output-on-failure -j $(JOBS) -R '^($(subst $(eval) ,|,$(ASAN_CORE_TESTS)))$$'

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR)
