# The user's entry points:
#   make run    install what is missing, build, and open Vendril against the built-in meter simulator
#   make test   install what is missing, build, and run every test
#   make bench  install what is missing, build, and print the timing figures
BUILD ?= build
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
JOBS ?= $(shell nproc)
# Rebuilds after a small change, and the sanitizer build beside the plain one, reuse what
# ccache already compiled.
LAUNCHER := $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

.PHONY: all deps build run test bench screenshots clean

all: build

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) $(LAUNCHER) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run-demo $(BUILD)

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	@scripts/run-bench $(BUILD)

screenshots: build
	@scripts/screenshots $(BUILD)

clean:
	rm -rf build build-*
