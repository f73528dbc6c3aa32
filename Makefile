# Two commands do everything on a fresh Debian 12 machine:
#   make run    build the program and run it
#   make test   build the tests (with AddressSanitizer and UBSan) and run every one, then
#               run each fuzz target for 30 seconds
# Both first install the Debian packages that are missing.

JOBS ?= $(shell nproc)
RUN_BUILD := build/release
TEST_BUILD := build/test
BENCH_BUILD := build/bench
FUZZ_BUILD := build/fuzz
FUZZ_SECONDS ?= 300

.PHONY: run test build deps bench fuzz clean

deps:
	@scripts/install-deps.sh

build: deps
	cmake -S . -B $(RUN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(RUN_BUILD) -j $(JOBS)

run: build
	scripts/run.sh $(RUN_BUILD)/bin/mirovane $(ARGS)

# A failed test case runs once more: LeakSanitizer's own tracer (GCC 12's runtime) now and
# then crashes at exit while walking an OpenGL test's dynamic TLS ("Tracer caught signal 11"),
# after the case itself has passed. A case that fails twice fails the run.
test: deps
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
	      -DMIROVANE_SANITIZE=ON -DMIROVANE_BUILD_TESTS=ON
	cmake --build $(TEST_BUILD) -j $(JOBS)
	scripts/with-xvfb.sh ctest --test-dir $(TEST_BUILD) --output-on-failure -j $(JOBS) --repeat until-pass:2
	$(MAKE) fuzz FUZZ_SECONDS=30

bench: deps
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DMIROVANE_BUILD_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	for program in $(BENCH_BUILD)/bin/mirovane_*bench; do \
	    case $$program in *_startup_bench|*_gallery_bench) continue;; esac; \
	    scripts/with-xvfb.sh $$program || exit 1; \
	done
	scripts/with-xvfb.sh $(BENCH_BUILD)/bin/mirovane_startup_bench 10 1000
	for artworks in 10 1000; do scripts/with-xvfb.sh $(BENCH_BUILD)/bin/mirovane_gallery_bench $$artworks || exit 1; done

# The libFuzzer targets, built with clang, run for FUZZ_SECONDS each (make fuzz FUZZ_SECONDS=3600).
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIROVANE_SANITIZE=ON -DMIROVANE_BUILD_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target artwork_fuzzer appstate_fuzzer fuzz_seeds
	scripts/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf build
