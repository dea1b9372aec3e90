#pragma once

#include <QtGlobal>

// Unmaps the pages of read-only private file mappings (library code and
// constants, fonts) where the process holds no page of its own, gives the
// heap's free pages back, and returns how many bytes those mappings span. The
// pages stay in the page cache: a later touch maps them again at the cost of a
// minor fault, and nothing is lost. It reads the list of mappings and their page
// tables, about a millisecond.
//
// A process that wakes once a second pays, on each wake, in proportion to the
// pages it has mapped; on virtual machines with shadow page tables, markedly.
// Start-up touches much of the libraries once; afterwards the process keeps
// mapped only what it goes on using. Not after every bit of drawing, though:
// the kernel maps code back in blocks around each instruction touched, and on
// a virtual machine those faults cost more than the pages they give back.
qsizetype trimWorkingSet();
