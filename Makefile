# Orvanta front door. `make test` and `make play` work on a fresh Debian machine.
BUILD   ?= build
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
ifeq ($(CI),true)
CMAKE_FLAGS += -DORV_WERROR=ON
endif

.PHONY: all deps configure build test bench play fuzz package clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@cmake --build $(BUILD) --target run_benchmarks

play: build
	@bash scripts/play.sh $(BUILD)

fuzz: deps
	@bash scripts/fuzz.sh

# Debian packages orvanta and orvanta-cloud from the build, in $(BUILD)/packages
package: build
	@cd $(BUILD) && cpack -G DEB -B packages

clean:
	rm -rf $(BUILD) build-fuzz
