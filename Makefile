# The two commands a user needs: `make run` and `make test`. Each first
# installs what a fresh Debian machine lacks (tools/install_prerequisites.sh).
BUILD      ?= build
TEST_BUILD ?= build-test
PREFIX     ?= /usr/local
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build run test test-build prerequisites test-prerequisites fuzz-smoke fuzz bench install clean

all: build

# What building and running the programs needs; the test build needs more.
prerequisites:
	@tools/install_prerequisites.sh build

test-prerequisites:
	@tools/install_prerequisites.sh test

# The Release programs alone: no test is configured here (see SUITE_TESTS).
build: prerequisites
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# Sets up demo/ with a monthly data set on first use, then starts tallyset there.
run: build
	@if [ ! -f demo/BUDGDATA ]; then mkdir -p demo && (cd demo && ../$(BUILD)/keelstep --cycle M); fi
	@cd demo && exec ../$(BUILD)/tallyset

test-build: test-prerequisites
	cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSUITE_TEST_BUILD=ON -DSUITE_TESTS=ON >/dev/null
	cmake --build $(TEST_BUILD) -j $(JOBS)

test: test-build
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory fuzz-smoke

# A short pass of every reader's fuzzer (20 s each) when clang with libFuzzer is present.
fuzz-smoke:
	@bench/fuzz.sh 20 || { rc=$$?; [ $$rc -eq 77 ]; }

# The long run: every fuzzer for 10 minutes.
fuzz: test-prerequisites
	bench/fuzz.sh 600

# The benchmarks on the Release build; they are configured there only now.
bench: build test-prerequisites
	cmake -S . -B $(BUILD) -DSUITE_BENCH=ON >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target bench_all
	bench/run_all.sh $(BUILD)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(TEST_BUILD)
