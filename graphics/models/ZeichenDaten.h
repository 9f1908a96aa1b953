// A test drawing: one triangle on a cleared frame.
#pragma once

class ZeichenDaten {
public:
    ZeichenDaten() {}
    ~ZeichenDaten() {}

    void drawGLCode() const;
};
