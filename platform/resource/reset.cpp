#include "resource/reset.h"

namespace w32::res {

void reset() {
    reset_loaded_icons();
    reset_accelerator_tables();
}

}  // namespace w32::res
