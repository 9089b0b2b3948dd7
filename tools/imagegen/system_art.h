// The pictures the platform shows itself: the message-box icons, the default application icon
// and the arrow cursor, all 32 x 32.
#pragma once
#include "picture.h"

namespace imagegen {

Picture information_icon();  // white speech bubble with a blue "i"
Picture question_icon();     // white speech bubble with a blue "?"
Picture exclamation_icon();  // yellow triangle with a black "!"
Picture error_icon();        // red disc with a white cross
Picture application_icon();  // an empty window
Picture arrow_cursor();      // hotspot at 0, 0

}  // namespace imagegen
