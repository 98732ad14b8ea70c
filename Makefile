# The two commands a user needs: `make run` and `make test`.
BUILD      ?= build
TEST_BUILD ?= build-test
PREFIX     ?= /usr/local
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build run test test-build fuzz-smoke fuzz bench install clean

all: build

build:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# Sets up demo/ with a monthly data set on first use, then starts tallyset there.
run: build
	@if [ ! -f demo/BUDGDATA ]; then mkdir -p demo && (cd demo && ../$(BUILD)/keelstep --cycle M); fi
	@if [ -x $(BUILD)/tallyset ]; then cd demo && exec ../$(BUILD)/tallyset; \
	else echo "demo/ is ready; tallyset is not built yet."; fi

test-build:
	cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSUITE_TEST_BUILD=ON >/dev/null
	cmake --build $(TEST_BUILD) -j $(JOBS)

test: test-build
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory fuzz-smoke

# A short pass of every reader's fuzzer (20 s each) when clang with libFuzzer is present.
fuzz-smoke:
	@bench/fuzz.sh 20 || { rc=$$?; [ $$rc -eq 77 ]; }

# The long run: every fuzzer for 10 minutes.
fuzz:
	bench/fuzz.sh 600

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target bench_all
	bench/run_all.sh $(BUILD)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(TEST_BUILD)
