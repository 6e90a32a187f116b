/*
 * Reads the title of an alert box and presses the buttons of the newest one, as found by
 * openAlerts().
 */
#include "SettingsFixture.h"

#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"

std::string SettingsScreens::alertTitle(AMessageBox* box) {
    return box && box->getTitleLabel() ? box->getTitleLabel()->getString() : "";
}

void SettingsScreens::pressAlertButton(int index) {
    const std::vector<AMessageBox*> boxes = openAlerts();
    ASSERT_FALSE(boxes.empty());
    eng::Menu* menu = boxes.back()->getButtonMenu();
    ASSERT_TRUE(menu && menu->getChildren());
    auto* item = dynamic_cast<eng::MenuItem*>(menu->getChildren()->objectAtIndex(static_cast<size_t>(index)));
    ASSERT_TRUE(item);
    // Calls the box's click method directly, so no touch or hit test is involved.
    boxes.back()->onButtonClicked(item);
    step();
}
