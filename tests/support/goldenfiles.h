#pragma once

#include "testfiles.h"

// A settings file written by hand in tests/support/golden: what the clock
// must write, byte for byte.
inline QByteArray goldenFile(const char *name)
{
    return readAll(QStringLiteral(VH_GOLDEN_DIR "/") + QLatin1String(name));
}
