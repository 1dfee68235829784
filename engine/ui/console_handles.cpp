/*
 * Registers a reader and a writer for each widget kind, turning its main property into text and
 * back. Writers report a missing widget or unreadable text as an Error, and an empty Error means
 * success. The two templates cover widgets that share a text member or a value() and setValue()
 * pair; buttons and images get their own lambdas.
 */
#include "engine/ui/console_handles.h"

#include <string>
#include <string_view>

#include "engine/core/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace engine::ui {

namespace {

using reflect::Error;

// Calls apply only after the text has parsed, so bad input leaves the widget unchanged.
Error writeNumber(std::string_view v, auto&& apply) {
    double d = 0;
    if (!reflect::parseFloat(v, d)) return reflect::notA(v, "is not a number");
    apply(static_cast<float>(d));
    return {};
}

template <class T>
void byContent() {
    // An absent widget reads as an empty string, the same as one with no text.
    reflect::registerHandle<T>([](const T* t) { return t ? t->text : std::string(); },
                               [](T* t, std::string_view v) -> Error {
                                   if (!t) return reflect::absentTarget();
                                   t->text = std::string(v);
                                   return {};
                               });
}

template <class T>
void byValue() {
    reflect::registerHandle<T>([](const T* s) { return s ? reflect::formatNumber(s->value()) : "none"; },
                               [](T* s, std::string_view v) -> Error {
                                   if (!s) return reflect::absentTarget();
                                   // Goes through setValue rather than a field, so the widget's
                                   // own handling of a new value applies.
                                   return writeNumber(v, [s](float f) { s->setValue(f); });
                               });
}

}  // namespace

void registerConsoleHandles() {
    byContent<Text>();
    byContent<InputField>();
    byValue<Slider>();
    byValue<Scrollbar>();
    // An absent button reads "false", the same as one that is not interactable.
    reflect::registerHandle<Button>([](const Button* b) { return b && b->interactable ? "true" : "false"; },
                                    [](Button* b, std::string_view v) -> Error {
                                        bool on = false;
                                        // The text is checked before the button, so bad text on an
                                        // absent button reports the text; the other writers check
                                        // the widget first.
                                        if (!reflect::parseBool(v, on)) return reflect::notA(v, "is not true/false");
                                        if (!b) return reflect::absentTarget();
                                        b->interactable = on;
                                        return {};
                                    });
    reflect::registerHandle<Image>([](const Image* s) { return s ? reflect::formatNumber(s->fillAmount) : "none"; },
                                   [](Image* s, std::string_view v) -> Error {
                                       if (!s) return reflect::absentTarget();
                                       // Written straight to the field, with no range check here.
                                       return writeNumber(v, [s](float f) { s->fillAmount = f; });
                                   });
}

}  // namespace engine::ui
