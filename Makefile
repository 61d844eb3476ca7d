# Set-up, build, run and test on a Debian machine. Every package the program,
# its tests and its benchmarks need is installed here when it is missing.

PACKAGES := g++ make cmake pkgconf qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins \
            libgl-dev fonts-liberation2 fonts-dejavu-core poppler-utils
FUZZ_PACKAGES := clang libclang-rt-dev
# Tests that must see the program on a btrfs subvolume make one when they run
# as the superuser; those that need the X11 selection run under an Xvfb of
# their own (tests/support/run-under-xvfb).
TEST_PACKAGES := btrfs-progs xvfb
SUDO     := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
JOBS     := $(shell nproc)
PREFIX   ?= /usr/local
CTEST    := ctest --output-on-failure -j $(JOBS)
TESTENV  := QT_QPA_PLATFORM=offscreen

.PHONY: all deps test-deps fuzz-deps fuzz build run install test test-sanitize test-clang bench clean

all: build

# Installs whichever of the listed packages are missing.
define install_missing
	@missing=$$(for p in $(1); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; \
	done); \
	if [ -n "$$missing" ]; then \
	    if [ -n "$(SUDO)" ] && ! command -v sudo >/dev/null 2>&1; then \
	        echo "Missing packages:" $$missing >&2; \
	        echo "Install them as root (sudo is not installed here), then run make again." >&2; \
	        exit 1; \
	    fi; \
	    echo "Installing missing packages:" $$missing; \
	    $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	    $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	fi
endef

deps:
	$(call install_missing,$(PACKAGES))

# The clang build and the fuzz target need clang, the fuzz target its
# libFuzzer runtime too, besides the rest. Both are the release's default
# packages, so the runtime always matches the clang the system installs.
fuzz-deps: deps
	$(call install_missing,$(FUZZ_PACKAGES))

test-deps: deps
	$(call install_missing,$(TEST_PACKAGES))

build: deps
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DOMBIX_BUILD_TESTS=OFF -DOMBIX_WERROR=OFF
	cmake --build build/release -j $(JOBS)

run: build
	./build/release/src/ombix

# The program, its desktop entry and the MIME type of ".lbl" files. A staged
# install for a package: make install DESTDIR=/tmp/stage PREFIX=/usr
install: build
	DESTDIR="$(DESTDIR)" cmake --install build/release --prefix "$(PREFIX)"

# Tests run in a build that keeps assertions on and treats warnings as errors.
test: test-deps
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DOMBIX_WERROR=ON
	cmake --build build/test -j $(JOBS)
	cd build/test && $(TESTENV) $(CTEST)

test-sanitize: test-deps
	cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DOMBIX_SANITIZE=ON -DOMBIX_WERROR=ON
	cmake --build build/sanitize -j $(JOBS)
	cd build/sanitize && $(TESTENV) \
	    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	    LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	    $(CTEST)

# The same suite built with clang, so that the program keeps building with
# both compilers.
test-clang: fuzz-deps test-deps
	CXX=clang++ cmake -S . -B build/clang -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DOMBIX_WERROR=ON
	cmake --build build/clang -j $(JOBS)
	cd build/clang && $(TESTENV) $(CTEST)

bench: deps
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DOMBIX_BUILD_TESTS=OFF -DOMBIX_BUILD_BENCH=ON -DOMBIX_WERROR=OFF
	cmake --build build/bench -j $(JOBS)
	cd build/bench/bench && for b in ./bench_*; do $(TESTENV) $$b || exit 1; done

# The label file reader under libFuzzer with ASan and UBSan, seeded from the
# fixture files, for FUZZ_SECONDS (default 60).
FUZZ_SECONDS ?= 60
fuzz: fuzz-deps
	CXX=clang++ cmake -S fuzz -B build/fuzz -DCMAKE_BUILD_TYPE=Debug
	cmake --build build/fuzz -j $(JOBS)
	mkdir -p build/fuzz/corpus
	cd build/fuzz && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	    ./fuzz_LabelFileReader -max_total_time=$(FUZZ_SECONDS) -max_len=65536 -rss_limit_mb=2048 \
	    corpus $(CURDIR)/tests/project/fuzz-seeds

clean:
	rm -rf build
