#pragma once

#include <QtGlobal>

// Unmaps the pages of read-only file mappings (library code and constants,
// fonts) that hold nothing of the process's own and are made of base-size
// pages, and returns how many bytes those mappings span. The pages stay in the
// page cache: a later touch maps them again at the cost of a minor fault, and
// nothing is lost.
//
// A process that wakes once a second pays, on each wake, in proportion to the
// pages it has mapped; on virtual machines with shadow page tables, markedly.
// Start-up touches much of the libraries once; afterwards the process keeps
// mapped only what it goes on using.
qsizetype trimWorkingSet();
