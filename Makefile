# The two commands of README.md. Each installs what is missing first, so both work on a fresh machine.
JOBS ?= $(shell nproc)
# Paths relative to the tree, and the build folder left out of the hash, so that every clone and
# build folder shares ccache's results.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
BUILD ?= build

.PHONY: all deps check build test run bench sanitize tsan fuzz screenshots package clean

all: build

deps:
	@scripts/install-deps

# The rules CI checks first: formatting, and includes that keep to their floors.
check: deps
	scripts/check

# Configured again when the presets change, so that a build folder takes up what they set.
$(BUILD)/build.ninja: CMakePresets.json | deps
	cmake --preset default -B $(BUILD)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

test: build
	scripts/with-runtime-dir ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

run: build
	scripts/with-runtime-dir scripts/run-quorrin $(BUILD)

# The Debian package of the default build: $(BUILD)/quorrin_VERSION_ARCH.deb.
package: build
	cpack --config $(BUILD)/CPackConfig.cmake -B $(BUILD)

# Every page of the window with the sample's first 奥迪 model chosen, as docs/ keeps them.
screenshots: build
	scripts/with-runtime-dir scripts/run-quorrin $(BUILD) $(BUILD)/app/quorrin-screenshots docs 3

bench: build
	scripts/run-benchmarks $(BUILD)

# Address + undefined-behaviour sanitizers over every test.
sanitize: deps
	cmake --preset asan
	cmake --build build-asan -j $(JOBS)
	scripts/with-runtime-dir ctest --test-dir build-asan --output-on-failure -j $(JOBS)

# ThreadSanitizer over the tests that start workers. Once QProcess has started poppler's tools (the
# PDF tests), the runtime takes the test process for the child of a multi-threaded fork and ends it
# at its next thread; die_after_fork=0 lets it go on (the real child only execs).
tsan: deps
	cmake --preset tsan
	cmake --build build-tsan -j $(JOBS)
	TSAN_OPTIONS="suppressions=$(CURDIR)/tests/tsan-suppressions.txt die_after_fork=0 $${TSAN_OPTIONS:-}" \
	  scripts/with-runtime-dir ctest --test-dir build-tsan --output-on-failure -j $(JOBS) -L 'gui|e2e|net'

# Every fuzz target for FUZZ_SECONDS each (default 60), as the CTest tests labelled fuzz, each on a
# fresh copy of its seeds; then each target's executions and coverage.
fuzz: deps
	cmake --preset fuzz -DQUORRIN_FUZZ_SECONDS=$${FUZZ_SECONDS:-60}
	cmake --build build-fuzz -j $(JOBS)
	ctest --test-dir build-fuzz -L fuzz --output-on-failure -j $(JOBS)
	@awk '/^[0-9]+\/[0-9]+ Test: /{name=$$3} match($$0, /cov: [0-9]+/){cov=substr($$0, RSTART+5, RLENGTH-5)} \
	  /^stat::number_of_executed_units/{print "fuzz: " name ", " $$2 " executions, " cov " edges covered"}' \
	  build-fuzz/Testing/Temporary/LastTest.log

clean:
	rm -rf build build-asan build-tsan build-fuzz
