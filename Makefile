# Everyday entry points. `make play` and `make test` install what is missing first.
PRESET ?= release
JOBS ?= $(shell nproc)
CMAKE_EXTRA ?=
PREFIX ?= /usr/local

.PHONY: deps build play test asan bench format clean install package

deps:
	@scripts/install-deps

build:
	@cmake --preset $(PRESET) $(CMAKE_EXTRA) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

play: deps
	@$(MAKE) --no-print-directory build
	@scripts/play

test: deps
	@$(MAKE) --no-print-directory build
	@ctest --preset $(PRESET) -j $(JOBS)

asan: deps
	@$(MAKE) --no-print-directory build PRESET=asan
	@ctest --preset asan -j $(JOBS)

bench: deps
	@$(MAKE) --no-print-directory build
	@scripts/run-benchmarks

# The game, its data, menu entry, icons, metainfo and manual page under $(PREFIX).
install: deps
	@$(MAKE) --no-print-directory build
	@cmake --install build/$(PRESET) --prefix $(PREFIX)

# A Debian package, build/$(PRESET)/mechamorph_VERSION_ARCH.deb.
package: deps
	@$(MAKE) --no-print-directory build
	@cmake --build --preset $(PRESET) --target package

format:
	@find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
