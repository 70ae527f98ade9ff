# The user's entry points:
#   make run    install what is missing, build, and open Vendril against the built-in meter simulator
#   make test   install what is missing, build, and run every test
#   make bench  install what is missing, build, and print the timing figures
#   make install  build, then install under PREFIX (default /usr/local), staged under DESTDIR if given
#   make package  build, then make the Debian package $(BUILD)/vendril_<version>_<arch>.deb
#   make check-package  build a package into a temporary folder and check it, lintian included
#   make fuzz   install clang, build the fuzz targets and run each for FUZZ_SECONDS (default 60)
BUILD ?= build
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
# Rebuilds after a small change, and the sanitizer build beside the plain one, reuse what
# ccache already compiled.
LAUNCHER := $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# ccache hashes paths relative to the checkout and not the build folder's own path, so a clone
# in another folder, as CI makes, reuses the objects of an earlier build.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

.PHONY: all deps build run test bench fuzz screenshots install package check-package clean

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

fuzz:
	@scripts/install-deps fuzz
	@scripts/run-fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

screenshots: build
	@scripts/screenshots $(BUILD)

install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

package: build
	@cd $(BUILD) && cpack

check-package: build
	@packaging/tests/check-package.sh $(BUILD)/packaging/expected-install.sh

clean:
	rm -rf build build-*
