# The two commands of the README: `make play` and `make test`.
# The recursive makes CMake runs would announce every folder they enter.
MAKEFLAGS  += --no-print-directory
BUILD      ?= build
PREFIX     ?= /usr/local
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_ARGS ?=
ifeq ($(CI),true)
  CMAKE_ARGS += -DTERMINUS_WERROR=ON
endif

.PHONY: deps configure build play test bench sanitize clean ads-demo install package screenshots

deps:
	@bash scripts/deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_ARGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	@bash scripts/play.sh $(BUILD)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 300

# Installs under $(PREFIX) (DESTDIR is honoured for staging).
install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package of the game in $(BUILD)/.
package: build
	@cd $(BUILD) && cpack -G DEB

# The README's pictures, taken from the real game under Xvfb.
screenshots: build
	@bash scripts/screenshots.sh $(BUILD)

# The game against a local ad configuration with every placement on.
ads-demo: build
	@bash scripts/ads_demo.sh $(BUILD)

bench: build
	@$(BUILD)/bench/bench_engine
	@$(BUILD)/bench/bench_game

sanitize: deps
	@cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTERMINUS_SANITIZE=ON $(CMAKE_ARGS) > /dev/null
	@cmake --build build-asan -j $(JOBS)
	@ctest --test-dir build-asan --output-on-failure -j $(JOBS) --timeout 600

clean:
	@rm -rf $(BUILD) build-asan
