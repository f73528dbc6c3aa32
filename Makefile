# Two commands do everything on a fresh Debian 12 machine:
#   make run    build the program and run it
#   make test   build the tests (with AddressSanitizer and UBSan) and run every one
# Both first install the Debian packages that are missing.

JOBS ?= $(shell nproc)
RUN_BUILD := build/release
TEST_BUILD := build/test
BENCH_BUILD := build/bench

.PHONY: run test build deps bench clean

deps:
	@scripts/install-deps.sh

build: deps
	cmake -S . -B $(RUN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(RUN_BUILD) -j $(JOBS)

run: build
	scripts/run.sh $(RUN_BUILD)/bin/mirovane $(ARGS)

test: deps
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
	      -DMIROVANE_SANITIZE=ON -DMIROVANE_BUILD_TESTS=ON
	cmake --build $(TEST_BUILD) -j $(JOBS)
	scripts/with-xvfb.sh ctest --test-dir $(TEST_BUILD) --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DMIROVANE_BUILD_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	scripts/with-xvfb.sh $(BENCH_BUILD)/bin/mirovane_bench
	scripts/with-xvfb.sh $(BENCH_BUILD)/bin/mirovane_engine_bench

clean:
	rm -rf build
