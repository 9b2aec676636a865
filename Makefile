# The two set-up commands: `make test` and `make run`.
.PHONY: test run deps build clean

JOBS := $(shell nproc)

deps:
	@tools/install-deps.sh

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
	cmake --build build -j $(JOBS)

test: deps
	tools/test.sh

run: build
	tools/run.sh

clean:
	rm -rf build build-asan
