#pragma once
// One participant event of a platform room: who created the room, who
// connected, who left. A plain value.
#include <string>

class GPGSEventObject {
  public:
    enum Type { kNone = 0, kRoomCreator = 1, kConnected = 2, kLeft = 3 };

    GPGSEventObject() = default;
    GPGSEventObject(int type, std::string id, std::string name)
        : type(type), id(std::move(id)), name(std::move(name)) {}

    int type = kNone;
    std::string id;
    std::string name;
};
