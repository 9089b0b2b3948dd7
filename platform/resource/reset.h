// Forgetting the icons and cursors loaded for the program when the platform stops; GDI's own
// stop deletes them. The modules stay registered, as a module loaded again keeps its handle.
#pragma once

namespace w32::res {

void reset();

}  // namespace w32::res
