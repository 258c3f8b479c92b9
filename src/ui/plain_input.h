// The plain line input of the console: the characters typed are echoed at
// the cursor, Backspace takes the last one back, Enter ends the line (and
// moves the cursor to the start of the next row). Used for the few prompts
// that are not edited in a field.
#pragma once

#include <string>

namespace brelkin {

// At most maxLength characters (further ones are not taken); code page 437.
std::string ReadPlainLine(int maxLength = 255);

}  // namespace brelkin
