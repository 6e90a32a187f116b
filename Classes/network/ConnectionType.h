#pragma once
// How the device is connected for the coming or running match.
enum ConnectionType {
    kConnectionNone = 0,
    kConnectionHostedQuickPlay = 1,
    kConnectionLocalNetwork = 2,
    // Another platform's game service; no bridge on this platform.
    kConnectionGameCenter = 3,
    kConnectionGooglePlay = 4,
    kConnectionGameCenterBT = 5,
    kConnectionCustomServers = 6,
};
