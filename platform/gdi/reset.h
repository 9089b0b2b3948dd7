// Emptying GDI when the platform stops: every object the program or the platform made goes
// (DCs first, as they hold what is selected into them); the stock objects and the system
// colour brushes stay, as they do for the life of the process.
#pragma once

namespace w32::gdi {

void reset();

}  // namespace w32::gdi
