# `make` builds the Release tree, `make check` builds it and runs its tests (the
# quick loop), `make test` is the full gate (Release and sanitizer trees, warnings
# and clang-tidy findings as errors; KORV_TIDY=all checks every file, not only the
# changed ones), `make run` starts the program.
.PHONY: all test check run deps build clean fuzz

JOBS := $(shell nproc)
# Seconds each fuzz harness runs for: make fuzz FUZZ_SECONDS=600
FUZZ_SECONDS ?= 60

all: build

deps:
	@tools/install-deps.sh

build: deps
	cmake -S . -B build -DKORV_WERROR=ON
	cmake --build build -j $(JOBS)

check: deps
	tools/test.sh --release

test: deps
	tools/test.sh

run: build
	tools/run.sh

# Builds the libFuzzer harnesses (clang) in build-fuzz and runs each in turn.
fuzz: deps
	fuzz/run.sh $(FUZZ_SECONDS)

clean:
	rm -rf build build-asan
