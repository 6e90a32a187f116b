#pragma once
// One accelerometer sample in units of g: x to the right, y up, z out of the
// screen (a device lying flat reads (0, 0, -1)).
namespace eng {

struct Acceleration {
    double x = 0;
    double y = 0;
    double z = 0;
    double timestamp = 0;  // seconds
};

}  // namespace eng
