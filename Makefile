# Everyday entry points. `make play` and `make test` install what is missing first.
PRESET ?= release
JOBS ?= $(shell nproc)
CMAKE_EXTRA ?=

.PHONY: deps build play test asan bench format clean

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

format:
	@find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
