#pragma once
// Fixed texts of the plan entries.
#include <string>
#include <vector>

// The three-act outline the plan editor inserts. Its line breaks are LF followed by CR, as the
// outline has always been written; where pairs follow each other a text box reads CR LF as one
// break, so a run of n pairs gives n + 1 breaks.
std::string ThreeActOutline();

// The four states of a plan entry, in the order the editor offers them.
const std::vector<std::string>& PlanStatuses();
