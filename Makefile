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
# The fuzz build: clang's libFuzzer with ASan and UBSan, only the fuzz targets.
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 300
FUZZ_JOBS    ?= 3
# The clang of this release (14 on Debian 12, 19 on 13), looked up when a
# recipe runs, so the one the dependency step has just installed is found.
CLANG_V       = $$(bash scripts/deps.sh clang-version)
FUZZ_CC       = clang-$(CLANG_V)
FUZZ_CXX      = clang++-$(CLANG_V)

.PHONY: deps play-deps configure build play game test bench sanitize clean ads-demo fuzz fuzz-build clang install package lintian screenshots models \
  web web-deps web-test web-serve

# What the suite and the tools need; `make play` asks only for what the game needs.
deps:
	@bash scripts/deps.sh test

play-deps:
	@bash scripts/deps.sh play

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON $(CMAKE_ARGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The game alone: no test stack installed, no tests or benchmarks compiled.
game: play-deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF $(CMAKE_ARGS) > /dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target terminus

play: game
	@bash scripts/play.sh $(BUILD)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 300
	@$(MAKE) --no-print-directory fuzz-build
	@ctest --test-dir $(FUZZ_BUILD) --output-on-failure -j $(JOBS) --timeout 300

fuzz-build: deps
	@command -v $(FUZZ_CXX) >/dev/null || { echo "fuzz: $(FUZZ_CXX) is not installed (see scripts/deps.sh)"; exit 1; }
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=$(FUZZ_CC) \
	  -DCMAKE_CXX_COMPILER=$(FUZZ_CXX) -DTERMINUS_FUZZ=ON $(CMAKE_ARGS) > /dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)

# The whole project and its suite built with clang, warnings as errors.
clang: deps
	@command -v $(FUZZ_CXX) >/dev/null || { echo "clang: $(FUZZ_CXX) is not installed (see scripts/deps.sh)"; exit 1; }
	@cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=$(FUZZ_CC) \
	  -DCMAKE_CXX_COMPILER=$(FUZZ_CXX) -DTERMINUS_WERROR=ON $(CMAKE_ARGS) > /dev/null
	@cmake --build build-clang -j $(JOBS)
	@ctest --test-dir build-clang --output-on-failure -j $(JOBS) --timeout 300

# Every fuzz target for FUZZ_SECONDS, FUZZ_JOBS at a time, then the run counts.
fuzz: fuzz-build
	@FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) bash scripts/fuzz.sh $(FUZZ_BUILD)

# Installs under $(PREFIX) (DESTDIR is honoured for staging).
install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package of the game in build-deb/: the games layout (/usr/games,
# /usr/share/games/terminus), Debian's hardening flags, no test stack.
DEB_BUILD ?= build-deb
package: play-deps
	@command -v dpkg-buildflags >/dev/null || { echo "package: dpkg-buildflags is missing (apt-get install dpkg-dev)"; exit 1; }
	@export DEB_BUILD_MAINT_OPTIONS=hardening=+all; \
	  cmake -S . -B $(DEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTERMINUS_GAMES_LAYOUT=ON \
	  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_C_FLAGS="$$(dpkg-buildflags --get CFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	  -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)" $(CMAKE_ARGS) > /dev/null
	@cmake --build $(DEB_BUILD) -j $(JOBS)
	@cd $(DEB_BUILD) && cpack -G DEB > /dev/null && ls $(CURDIR)/$(DEB_BUILD)/terminus_*.deb

# lintian on the package, at its default level: no error and no warning.
lintian: package
	@lintian --fail-on error,warning $(DEB_BUILD)/terminus_*.deb

# Every made model again from its script (Blender, headless); the .glb files
# are committed, so neither play nor test needs Blender.
BLENDER ?= blender
models:
	@bash scripts/deps.sh models
	@mkdir -p $(BUILD)
	@for f in tools/models/*.py; do \
	  case $$f in */kit.py) continue;; esac; \
	  $(BLENDER) -b --factory-startup --python-exit-code 1 -P $$f -- assets/models > $(BUILD)/models.log 2>&1 \
	    || { cat $(BUILD)/models.log; echo "models: $$f failed"; exit 1; }; \
	  grep '^wrote' $(BUILD)/models.log; \
	done

# The README's pictures, taken from the real game under Xvfb.
screenshots: build
	@bash scripts/screenshots.sh $(BUILD)

# The game against a local ad configuration with every placement on.
ads-demo: build
	@bash scripts/ads_demo.sh $(BUILD)

bench: build
	@$(BUILD)/bench/bench_engine
	@$(BUILD)/bench/bench_game
	@bash scripts/bench_game.sh $(BUILD)

sanitize: deps
	@cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTERMINUS_SANITIZE=ON $(CMAKE_ARGS) > /dev/null
	@cmake --build build-asan -j $(JOBS)
	@LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp ctest --test-dir build-asan --output-on-failure -j $(JOBS) --timeout 600

# The browser build: build-web/site/ is a static site (index.html, terminus.js,
# .wasm, .data). The wasm libraries are built once into ~/.cache/terminus-web;
# the data (with the generated sounds) comes from the desktop build.
WEB_BUILD ?= build-web
WEB_PORT  ?= 8642
export NODE_PATH := /usr/share/nodejs$(if $(NODE_PATH),:$(NODE_PATH))

web-deps:
	@JOBS=$(JOBS) bash scripts/web-deps.sh > /dev/null

web: game web-deps
	@prefix=$$(JOBS=$(JOBS) bash scripts/web-deps.sh) && \
	  emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DTERMINUS_WEB_PREFIX="$$prefix" \
	  -DTERMINUS_WEB_DATA=$(CURDIR)/$(BUILD)/assets $(CMAKE_ARGS) > /dev/null
	@cmake --build $(WEB_BUILD) -j $(JOBS)
	@bash scripts/web-size.sh $(WEB_BUILD)/site

# Every console script in headless Chromium against its expected exit code.
web-test: web
	@bash scripts/web-test.sh $(WEB_BUILD)/site

# Serves the site on http://127.0.0.1:$(WEB_PORT)/ for a browser on this machine.
web-serve: web
	@echo "Terminus: open http://127.0.0.1:$(WEB_PORT)/ (Ctrl+C stops)"
	@python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(WEB_BUILD)/site

clean:
	@rm -rf $(BUILD) build-asan build-clang $(FUZZ_BUILD) $(DEB_BUILD) $(WEB_BUILD)
