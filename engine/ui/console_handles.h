#pragma once
// How the widgets travel as text through the reflection registry (the script
// console): texts and input fields by their content, buttons by whether they
// are interactable, sliders and scroll bars by their value, images by their
// fill amount. An absent slider, scroll bar or image reads "none".
namespace engine::ui {

/// Registers the widget kinds' handles; calling it again changes nothing.
void registerConsoleHandles();

}  // namespace engine::ui
