#pragma once
// A text input: typing with the keyboard while focused, caret, backspace,
// and a limit on the number of characters (0: none).
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class InputField : public Component {
public:
    std::string text;
    int characterLimit = 0;
    bool interactable = true;
    bool focused = false;
    std::string placeholder;
    Color textColor = colors::black;
    int fontSize = 28;
    /// Enter while the field has the keyboard (a name box saves); unset, Enter
    /// presses the highlighted button as anywhere else.
    std::function<void()> onSubmit;

    /// Appends typed text, honouring the limit (counted in characters).
    void type(const std::string& utf8);
    void backspace();
};

}  // namespace engine
