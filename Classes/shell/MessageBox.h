#pragma once
// The second alert class, with AMessageBox's handler type. It shows the same
// modal box rather than answering for the user.
#include <string>

#include "shell/AMessageBox.h"

class MessageBox {
  public:
    static AMessageBox* showAlert(AMessageBox::Handler handler, const std::string& title,
                                  const std::string& message, eng::Array* buttonTitles);
    static AMessageBox* showAlert(AMessageBox::Handler handler, const std::string& title,
                                  const std::string& message, eng::Array* buttonTitles, eng::Ref* userObject,
                                  eng::Ref* userObject2);
};
