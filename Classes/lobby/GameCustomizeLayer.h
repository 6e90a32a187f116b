#pragma once
// The room owner's settings panel: player count, match time, map, private
// room with its password, and game type (deathmatch or capture the flag). A
// lobby creates one when it is built, keeps it hidden off screen and shows it
// in place of its own buttons. The panel only edits and announces: the lobby
// decides when it opens, reads the values back, and writes the settings that
// arrive from the network into `settings` (then calls updateMenu). Values
// written that way are not checked here; the buttons keep their ranges and
// wrap around at both ends. DONE announces the settings in the owner's form
// (custom room by default, or local network) and posts "CustomizeDone".
//
// The room password is a secret: it is asked for in a masked prompt, kept
// only in memory and never logged.
#include <string>

#include "engine/Node.h"
#include "engine/Ref.h"

namespace eng {
class LabelAtlas;
class LabelTTF;
class Menu;
class Sprite;
}  // namespace eng

class PasswordPrompt;

class GameCustomizeLayer : public eng::Node {
  public:
    // How DONE announces the settings.
    enum class Form { CustomRoom, LocalNetwork };

    struct RoomSettings {
        int players = 0;
        // Seconds.
        int time = 0;
        int map = 0;
        bool isPrivate = false;
        // A MultiplayerGameType: 0 deathmatch, 1 capture the flag.
        int type = 0;
    };

    static constexpr int kMinPlayers = 2;
    static constexpr int kRoomMaxPlayers = 8;
    static constexpr int kLocalMaxPlayers = 16;
    static constexpr int kMinTime = 180;
    static constexpr int kMaxTime = 900;
    static constexpr int kTimeStep = 30;

    static GameCustomizeLayer* create();
    bool init() override;
    // An open password prompt goes with the screen.
    void onExit() override;

    void setMaxPlayers(int count) { maxPlayers = count; }
    int getMaxPlayers() const { return maxPlayers; }
    void setPasswordEnabled(bool enabled);
    void setCTFEnabled(bool enabled);
    void setAnnouncementForm(Form form) { this->form = form; }
    Form getAnnouncementForm() const { return form; }
    const std::string& getRoomPassword() const { return roomPassword; }
    void setRoomPassword(const std::string& password) { roomPassword = password; }

    // Every display element from the current values.
    void updateMenu();
    // The custom-room form (with private flag and password) and the
    // local-network form (with game type), reliably to every other device.
    void sendCustomizationsServer();
    void sendCustomizationsLocal();

    void addPlayer(eng::Ref*);
    void subPlayer(eng::Ref*);
    void addTime(eng::Ref*);
    void subTime(eng::Ref*);
    void onMapNext(eng::Ref*);
    void onMapPrev(eng::Ref*);
    void onType(eng::Ref*);
    void onPrivate(eng::Ref*);
    void onDone(eng::Ref*);
    // The password prompt's answer: the room password becomes its text.
    void onPasswordChange(int button, eng::Ref* text);

    RoomSettings settings;

    // Read by tests.
    eng::LabelAtlas* getMapNameLabel() const { return mapNameLabel; }
    eng::Sprite* getMinimap() const { return minimap; }
    eng::LabelTTF* getPlayersLabel() const { return playersLabel; }
    eng::LabelTTF* getTimeLabel() const { return timeLabel; }
    eng::LabelAtlas* getTypeLabel() const { return typeLabel; }
    eng::Menu* getTypeButton() const { return typeButton; }
    eng::Menu* getPrivateButton() const { return privateButton; }
    eng::Sprite* getLockIcon() const { return lockIcon; }
    PasswordPrompt* getPasswordPrompt() const { return passwordPrompt.get(); }

  private:
    eng::Menu* addArrow(const char* frame, float dx, float dy,
                        void (GameCustomizeLayer::*handler)(eng::Ref*));

    int maxPlayers = kRoomMaxPlayers;
    std::string roomPassword;
    Form form = Form::CustomRoom;
    eng::Point panel;
    eng::LabelAtlas* mapNameLabel = nullptr;
    eng::Sprite* minimap = nullptr;
    eng::LabelTTF* playersLabel = nullptr;
    eng::LabelTTF* timeLabel = nullptr;
    eng::Menu* typeButton = nullptr;
    eng::LabelAtlas* typeLabel = nullptr;
    eng::Menu* privateButton = nullptr;
    eng::Sprite* lockIcon = nullptr;
    eng::Menu* doneButton = nullptr;
    eng::RefPtr<PasswordPrompt> passwordPrompt;
};
