# The two set-up commands: `make test` and `make run`.
.PHONY: test run deps build clean fuzz

JOBS := $(shell nproc)
# Seconds each fuzz harness runs for: make fuzz FUZZ_SECONDS=600
FUZZ_SECONDS ?= 60

deps:
	@tools/install-deps.sh

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
	cmake --build build -j $(JOBS)

test: deps
	tools/test.sh

run: build
	tools/run.sh

# Builds the libFuzzer harnesses (clang) in build-fuzz and runs each in turn.
fuzz: deps
	fuzz/run.sh $(FUZZ_SECONDS)

clean:
	rm -rf build build-asan
