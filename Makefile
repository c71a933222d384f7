# make play: set up, build optimised, start the game.   make test: set up, build with sanitizers, run every test.
# make soak: both builds, then the game played under kills, bad saves and bad content (tools/soak, ARGS passed on).
# make web: set up, build the browser version into build/web/.   make serve-web: serve it on 127.0.0.1.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: play test bench soak setup build-release build-debug clean format web serve-web test-web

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

# The browser build: Emscripten and its libraries set up once under build/web-deps/ (tools/web-setup).
web serve-web test-web: export NODE_PATH = /usr/share/nodejs
web: setup
	@tools/web-setup
	@emcmake cmake -S . -B build/web-cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build/web-cmake -j $(JOBS) -- --no-print-directory

serve-web: web
	@node tools/web-serve.cjs build/web

test-web: web
	@tools/web-test

format:
	find src tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
