// Forgetting what was loaded or made for the program when the platform stops: its icons and
// cursors (GDI's own stop deletes them) and its accelerator tables. The modules stay
// registered, as a module loaded again keeps its handle.
#pragma once

namespace w32::res {

void reset();

// Its parts, each with its table.
void reset_loaded_icons();
void reset_accelerator_tables();

}  // namespace w32::res
