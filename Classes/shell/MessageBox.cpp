/*
 * Forwards both alert forms to AMessageBox and hands back the box it returns; no state is kept
 * here.
 */
#include "shell/MessageBox.h"

// The short form passes null for both user objects. The handler is moved on, as it was taken by
// value.
AMessageBox* MessageBox::showAlert(AMessageBox::Handler handler, const std::string& title,
                                   const std::string& message, eng::Array* buttonTitles) {
    return AMessageBox::showAlert(std::move(handler), title, message, buttonTitles, nullptr, nullptr);
}

AMessageBox* MessageBox::showAlert(AMessageBox::Handler handler, const std::string& title,
                                   const std::string& message, eng::Array* buttonTitles, eng::Ref* userObject,
                                   eng::Ref* userObject2) {
    return AMessageBox::showAlert(std::move(handler), title, message, buttonTitles, userObject, userObject2);
}
