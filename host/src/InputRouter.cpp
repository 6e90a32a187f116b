#include "InputRouter.h"

#include <algorithm>
#include <string>

#include "engine/EditBox.h"

namespace host {

InputRouter::InputRouter() {
    // SDL may start with text input on; the keyboard is only up while a box edits.
    SDL_StopTextInput();
    eng::EditBox::setKeyboardHandler([](bool open) {
        if (open) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    });
}

InputRouter::~InputRouter() {
    eng::EditBox::setKeyboardHandler(nullptr);
    SDL_StopTextInput();
}

bool InputRouter::handleEvent(const SDL_Event& event) {
    if (eng::EditBox* box = eng::EditBox::activeBox()) {
        if (handleEditing(event, box)) return true;
    }
    // Typed text with no box editing goes nowhere.
    if (event.type == SDL_TEXTINPUT || event.type == SDL_TEXTEDITING) return false;
    // The controls bind the movement keys on the mapper before it sees the event.
    if (controls_.handleEvent(event)) return true;
    return desktop_.handleEvent(event);
}

bool InputRouter::handleEditing(const SDL_Event& event, eng::EditBox* box) {
    switch (event.type) {
        case SDL_TEXTINPUT:
            box->insertText(event.text.text);
            return true;
        case SDL_TEXTEDITING:
            return true;
        case SDL_KEYDOWN:
            switch (event.key.keysym.sym) {
                case SDLK_BACKSPACE:
                    box->deleteBackward();
                    return true;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    if (!event.key.repeat) box->pressReturn();
                    return true;
                case SDLK_ESCAPE:
                    if (!event.key.repeat) box->endEditing();
                    return true;
                case SDLK_v:
                    if ((event.key.keysym.mod & KMOD_CTRL) && SDL_HasClipboardText()) {
                        char* clip = SDL_GetClipboardText();
                        std::string text = clip ? clip : "";
                        SDL_free(clip);
                        // One line: line breaks become spaces.
                        std::replace_if(
                            text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
                        box->insertText(text);
                    }
                    return true;
                default:
                    // Keys type text while editing; they do not steer the game.
                    return true;
            }
        default:
            // Key releases still reach the mapper so that nothing stays held.
            return false;
    }
}

}  // namespace host
