#!/bin/sh
# Builds with warnings as errors and runs every test, three ways: the suite as
# it is; the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer;
# and each fuzzer (clang, libFuzzer) for a short bounded run from its seed
# corpus. The README's test command and CI run this.
set -eu
cd "$(dirname "$0")/.."

./scripts/deps.sh --test

# Objects that did not change since an earlier run come from ccache.
launcher=""
if command -v ccache >/dev/null; then
    launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
fi

cmake -S . -B build-test -DVH_WERROR=ON -DVH_BUILD_TESTS=ON -DVH_BUILD_BENCH=ON $launcher
cmake --build build-test -j2
ctest --test-dir build-test --output-on-failure

cmake -S . -B build-asan -DVH_WERROR=ON -DVH_BUILD_TESTS=ON -DVH_SANITIZE=ON $launcher
cmake --build build-asan -j2
LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp" \
    ctest --test-dir build-asan --output-on-failure

cmake -S . -B build-fuzz -DVH_WERROR=ON -DVH_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ $launcher
cmake --build build-fuzz -j2
ctest --test-dir build-fuzz --output-on-failure -L fuzz
