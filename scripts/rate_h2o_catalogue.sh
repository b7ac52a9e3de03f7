#!/usr/bin/env bash
# Rates every sample brine and dry cooler with the coil library at the
# catalogue's rating conditions and writes the catalogue rows again with
# those capacities. Run from the repository root after a change of the
# models or of the library, with a built tree (./test.sh or cmake --build).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
TOVIRA_RATED_CSV="$PWD/data/tovira/h2o_rated.csv" QT_QPA_PLATFORM=offscreen \
    "$BUILD_DIR/tests-bin/test_selection" --gtest_filter='H2OCatalogue.CatalogueCapacitiesAreTheLibrarysRating' >/dev/null || true
python3 scripts/catalogue_rows.py
