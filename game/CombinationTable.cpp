/*
 * Gives the table its rows in the order of the row constants, since callers index by them and
 * search ranges of neighbouring rows.
 */
#include "game/CombinationTable.h"

namespace pokorina {

const std::array<std::array<std::string_view, CombinationEntryCount>, CombinationRowCount>
    CombinationTable{{
        {"000", "666", "555", "065", "560"},
        {"002", "661", "550", "060", "562"},
        {"141", "030", "626", "136", "631"},
        {"336", "225", "114", "324", "126"},
        {"523", "412", "301", "511", "313"},
        {"455", "344", "233", "443", "245"},
    }};

} // namespace pokorina
