// The setup program's own pictures.
#pragma once
#include "picture.h"

namespace imagegen {

Picture monitor_icon();        // 32 x 32: a computer monitor with a green screen
Picture yellow_folder_icon();  // 16 x 16
Picture up_arrow_icon();       // 16 x 16: a black arrow pointing up
Picture green_folder_icon();   // 16 x 16
Picture side_panel();          // 220 x 280: heading and bright text on black

}  // namespace imagegen
