#pragma once
// Which text of a popup a VUISetText is: its title or its body.
enum class VUITextType : int { title = 0, text = 1 };
