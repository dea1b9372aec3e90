#!/bin/sh
# Builds with warnings as errors and runs every test, three ways: the suite
# built with g++; the same suite built with clang++ under AddressSanitizer and
# UndefinedBehaviorSanitizer; and each fuzzer (clang, libFuzzer) for a short
# bounded run from its seed corpus. The README's test command and CI run this.
#
# Tests run side by side: each end-to-end test has its own X server, session
# bus and folders, and each unit test its own temporary files.
set -eu
cd "$(dirname "$0")/.."
started=$(date +%s)
# stage NAME: says how long the command has run when NAME is done.
stage() { echo "test.sh: $1 done after $(($(date +%s) - started)) s"; }

./scripts/deps.sh --test
stage "the packages"

# Objects that did not change since an earlier run come from ccache.
launcher=""
if command -v ccache >/dev/null; then
    launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
fi
cores=$(nproc)
# Most tests spend their time waiting for a window or a tick, so twice as
# many run as there are cores.
parallel=$((cores * 2))

cmake -S . -B build-test -DVH_WERROR=ON -DVH_BUILD_TESTS=ON -DCMAKE_CXX_COMPILER=g++ $launcher
cmake --build build-test -j"$cores"
ctest --test-dir build-test --output-on-failure -j"$parallel"
stage "the g++ suite"

cmake -S . -B build-asan -DVH_WERROR=ON -DVH_BUILD_TESTS=ON -DVH_SANITIZE=ON \
    -DCMAKE_CXX_COMPILER=clang++ $launcher
cmake --build build-asan -j"$cores"
LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp" \
    ctest --test-dir build-asan --output-on-failure -j"$parallel"
stage "the clang++ suite under the sanitizers"

cmake -S . -B build-fuzz -DVH_WERROR=ON -DVH_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ $launcher
cmake --build build-fuzz -j"$cores"
# Each fuzzer runs for a fixed time, so all run at once.
ctest --test-dir build-fuzz --output-on-failure -L fuzz -j"$parallel"
stage "the fuzzers"
