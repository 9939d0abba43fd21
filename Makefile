# The two commands of the README: `make run` and `make test`.
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: deps configure build test run bench clean

deps:
	@./tools/install-deps.sh

configure: deps
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/i686-mingw.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null

build: configure
	@start=$$(date +%s); cmake --build $(BUILD) -j $(JOBS) || exit 1; \
	 echo "build took $$(( $$(date +%s) - start )) s"

test: build
	@echo "test programs run under $$(wine --version) in a throw-away win32 prefix"
	@start=$$(date +%s); cd $(BUILD) && ctest -j $(JOBS) --output-on-failure; rc=$$?; \
	 echo "test run took $$(( $$(date +%s) - start )) s"; exit $$rc

bench: build
	@./tools/run-bench.sh $(BUILD)

run: build
	@./tools/run-program.sh $(BUILD)

clean:
	rm -rf $(BUILD)
