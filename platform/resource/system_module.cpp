#include "resource/system_module.h"

#include "resource/module.h"

extern "C" const unsigned char w32_system_res[];
extern "C" const size_t w32_system_res_size;

namespace w32::res {

HINSTANCE system_module() {
    static HINSTANCE module = add_module({w32_system_res, w32_system_res_size});
    return module;
}

}  // namespace w32::res
