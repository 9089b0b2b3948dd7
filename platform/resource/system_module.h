// The platform's own module: the icons and the cursor that a null instance asks for.
#pragma once
#include <windef.h>

namespace w32::res {

HINSTANCE system_module();

}  // namespace w32::res
