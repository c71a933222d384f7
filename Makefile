# make play: set up, build optimised, start the game.   make test: set up, build with sanitizers, run every test.
# make soak: both builds, then the game played under kills, bad saves and bad content (tools/soak, ARGS passed on).
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: play test bench soak setup build-release build-debug clean format

setup:
	@tools/setup

build-release: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

build-debug: setup
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)

play: build-release
	./build/release/rigrumble $(ARGS)

test: build-debug
	cd build/debug && ctest -j $(JOBS) --output-on-failure

soak: build-release build-debug
	tools/soak $(ARGS)

bench: build-release
	./build/release/rigrumble_bench $(ARGS)

format:
	find src tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
